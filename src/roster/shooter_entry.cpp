// The entry on the shoot-out board `penales` that names the shooter of each
// shot, as the goal's entry does on the operator window: after a shot is
// marked goal or miss, the shirt number typed (digits, then Enter) or a
// number of that side's list clicked; it goes away unnamed after ten
// seconds and holds nothing up, since it only listens to what the board's
// own handlers did. The shooter is a player mark of kind "penal" whose
// clock field is the shot's order in its side's series.
#include <map>

#include "roster/roster_internal.h"
#include "shootout/shots.h"

namespace tabrino::roster {

namespace {

// The number of entryTimer ticks an open entry waits before closing unnamed. Typing a digit resets
// the count.
constexpr int kSeconds = 10;
const char* const kBoard = "penales";
const char* const kSideWord[2] = {"Local", "Visita"};
std::string boxOf(int side) { return std::string("shooterBox") + kSideWord[side]; }
std::string promptOf(int side) { return std::string("shooterEntry") + kSideWord[side]; }
std::string okOf(int side) { return std::string("shooterOk") + kSideWord[side]; }
std::string pickOf(int side, std::size_t i) {
    return std::string("shooterPick") + kSideWord[side] + std::to_string(i + 1);
}

// A shot counts as taken once its colour is green or red. Only a change from another colour to one
// of these opens an entry.
bool marked(Rgb c) { return c == colors::green || c == colors::red; }

// Finds the shot by its element name with a linear search. It returns null for any other element,
// so colour changes off the shots are ignored.
const PenaltyShot* shotOf(const std::string& mark) {
    for (const PenaltyShot& s : kShots)
        if (mark == s.mark) return &s;
    return nullptr;
}

class ShooterEntry;
// Registry of one listener per Program, so the free functions below can reach it. The constructor
// registers itself and the destructor unregisters, and entryOf gives null when nothing is wired.
std::map<const Program*, ShooterEntry*>& entries() {
    static std::map<const Program*, ShooterEntry*> all;
    return all;
}

class ShooterEntry : public ProgramListener {
public:
    explicit ShooterEntry(Program& p) : p_(p) { entries()[&p] = this; }
    ~ShooterEntry() override { entries().erase(&p_); }

    // Records the colours the board opens with, so shots already marked then are not taken as new
    // ones.
    void windowCreated(Window& w) override {
        if (w.name() != kBoard) return;
        for (const PenaltyShot& s : kShots) seen_[s.mark] = w[s.mark].color();
    }
    // The board is gone, so open entries, queued sides and the key target are dropped without
    // hiding anything, and the timer may stop.
    void windowDestroyed(Window& w) override {
        if (w.name() != kBoard) return;
        open_[0] = open_[1] = {};
        typing_ = -1;
        pending_.clear();
        releaseTimer();
    }

    // Records the new colour whatever the case. A side is queued only inside a handler (busy) and
    // only on an unmarked-to-marked change, so a green-to-red recolour adds nothing.
    void elementChanged(Element& e, Property prop) override {
        if (prop != Property::Color || e.window().name() != kBoard) return;
        const PenaltyShot* shot = shotOf(e.name());
        if (!shot) return;
        const Rgb now = e.color(), before = seen_[e.name()];
        seen_[e.name()] = now;
        // A shot newly marked by a handler (a recovered board is put back outside any).
        if (p_.busy() && marked(now) && !marked(before)) pending_.push_back(shot->side == Side::Local ? 0 : 1);
    }

    // Runs once a handler has finished: the marks queued during it are added. Then any box still
    // showing without an open entry for its side is hidden.
    void settled(const std::string&) override {
        if (p_.exited()) return;
        Window* board = p_.existing(kBoard);
        if (!board) return;
        addMarks();
        for (int s = 0; s < 2; ++s)
            if (!open_[s].open && (*board)[boxOf(s)].visible()) hide(*board, s);
    }

    // Numbers below 1 are ignored. The mark index is copied before close() resets open_[side].
    void commit(int side, int number) {
        if (!open_[side].open || number < 1) return;
        const std::size_t mark = open_[side].mark;
        close(side);
        setMarkNumber(p_, mark, number);
    }
    // A pick past the side's list does nothing; open() hides those picks anyway.
    void pick(int side, std::size_t i) {
        const TeamList list = listOf(p_, side == 0);
        if (i < list.players.size()) commit(side, list.players[i].number);
    }
    // key() keeps at most two digits with no leading zero, so stoi gets 1 to 99. An empty entry
    // does nothing.
    void confirmTyped(int side) {
        if (!open_[side].digits.empty()) commit(side, std::stoi(open_[side].digits));
    }

    void tick() {
        for (int s = 0; s < 2; ++s)
            if (open_[s].open && ++open_[s].seconds >= kSeconds) close(s);
    }
    bool needsTimer() const { return open_[0].open || open_[1].open; }

    // Keys go only to the side in typing_. "7" and "kp_7" both add a 7. A third digit or a leading
    // "0" is refused but still restarts the ten seconds. Backspace does not restart them, and
    // Escape leaves the mark unnamed.
    bool key(const std::string& k) {
        const int s = typing_;
        if (s < 0 || !open_[s].open) return false;
        std::string digit;
        if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') digit = k;
        if (k.size() == 4 && k.rfind("kp_", 0) == 0 && k[3] >= '0' && k[3] <= '9') digit = k.substr(3);
        if (!digit.empty()) {
            if (open_[s].digits.size() < 2 && !(open_[s].digits.empty() && digit == "0")) open_[s].digits += digit;
            open_[s].seconds = 0;
            showPrompt(s);
            return true;
        }
        if (k == "return" || k == "enter" || k == "kp_enter") {
            // Through the prompt's own handler, so the record has it as the operator's act.
            p_.press(p_.win(kBoard)[okOf(s)]);
            return true;
        }
        if (k == "backspace") {
            if (!open_[s].digits.empty()) open_[s].digits.pop_back();
            showPrompt(s);
            return true;
        }
        if (k == "escape") {
            close(s);
            return true;
        }
        return false;
    }

private:
    // Here mark is the event's index in the marks list, and order is the shot's place in its
    // side's series.
    struct Open {
        bool open = false;
        std::size_t mark = 0;
        int order = 0;
        std::string digits;
        int seconds = 0;
    };

    // With "Registrar jugadores" off, queued shots add no mark. The order counts that side's
    // earlier "penal" marks plus one, so after two visita shots the next is 3. Marks pushed in
    // this loop count too, so two queued shots of one side get consecutive orders. The second then
    // reopens the entry over the first, leaving the first unnamed. All new marks are written in
    // one step, then the open lists' drop-down is refilled.
    void addMarks() {
        if (pending_.empty()) return;
        if (p_.registerPlayers != "si") {
            pending_.clear();
            return;
        }
        std::vector<Mark> all = marks(p_);
        for (int side : pending_) {
            const std::string word = side == 0 ? "local" : "visita";
            int order = 1;
            for (const Mark& m : all) order += m.kind == "penal" && m.side == word ? 1 : 0;
            all.push_back({"penal", word, 0, "P", std::to_string(order)});
            open(side, all.size() - 1, order);
        }
        pending_.clear();
        p_.playerMarks = writeMarks(all);
        if (Window* w = p_.existing("planilla")) fillMarkList(p_, *w);
    }

    // Clears the digits and the seconds and sends keys to this side. Picks fill up to kMaxPlayers
    // from the side's list, and the rest are emptied and hidden. The shared timer is started if it
    // is off.
    void open(int side, std::size_t mark, int order) {
        open_[side] = {true, mark, order, {}, 0};
        typing_ = side;
        Window& b = p_.win(kBoard);
        const TeamList list = listOf(p_, side == 0);
        for (std::size_t i = 0; i < kMaxPlayers; ++i) {
            Element& pick = b[pickOf(side, i)];
            const bool on = i < list.players.size();
            pick.setText(on ? std::to_string(list.players[i].number) : std::string());
            pick.setTooltip(on ? list.players[i].name : std::string());
            pick.setVisible(on);
        }
        b[boxOf(side)].setVisible(true);
        b[promptOf(side)].setVisible(true);
        b[okOf(side)].setVisible(true);
        showPrompt(side);
        if (!p_.entryTimer.enabled()) p_.entryTimer.setEnabled(true);
    }

    // With order 3 and digits "1", the prompt reads "PENAL 3: n.º del lanzador 1_".
    void showPrompt(int side) {
        const Open& o = open_[side];
        p_.win(kBoard)[promptOf(side)].setText("PENAL " + std::to_string(o.order) + ": n.º del lanzador " + o.digits +
                                               "_");
    }

    void hide(Window& b, int side) {
        b[boxOf(side)].setVisible(false);
        b[promptOf(side)].setVisible(false);
        b[okOf(side)].setVisible(false);
        for (std::size_t i = 0; i < kMaxPlayers; ++i) b[pickOf(side, i)].setVisible(false);
    }

    // Hides only an open entry on an existing board. Keys pass to the other side if its entry is
    // still open, else to none.
    void close(int side) {
        if (open_[side].open)
            if (Window* b = p_.existing(kBoard)) hide(*b, side);
        open_[side] = {};
        if (typing_ == side) typing_ = open_[1 - side].open ? 1 - side : -1;
        releaseTimer();
    }

    // The timer is shared with the player entry, so it stops only when neither entry needs it.
    void releaseTimer() {
        if (!needsTimer() && !playerEntryNeedsTimer(p_)) p_.entryTimer.setEnabled(false);
    }

    Program& p_;
    std::map<std::string, Rgb> seen_;
    std::vector<int> pending_;
    Open open_[2];
    int typing_ = -1;  // the side the keys go to: the entry opened last
};

ShooterEntry* entryOf(const Program& p) {
    auto it = entries().find(&p);
    return it == entries().end() ? nullptr : it->second;
}

}  // namespace

bool shooterEntryNeedsTimer(const Program& p) {
    const ShooterEntry* e = entryOf(p);
    return e && e->needsTimer();
}

void shooterTick(Program& p) {
    if (ShooterEntry* e = entryOf(p)) e->tick();
}

bool shooterKey(Program& p, const std::string& key) {
    ShooterEntry* e = entryOf(p);
    return e && e->key(key);
}

// The Program takes ownership of the listener, and the handlers keep the raw pointer taken before
// the move. Each side's OK and its kMaxPlayers picks get a click handler.
void wireShooterEntry(Program& p) {
    auto owned = std::make_unique<ShooterEntry>(p);
    ShooterEntry* entry = owned.get();
    p.own(std::move(owned), Hearing::Board);
    for (int s = 0; s < 2; ++s) {
        p.on(kBoard, okOf(s), Event::Click, [entry, s] { entry->confirmTyped(s); });
        for (std::size_t i = 0; i < kMaxPlayers; ++i)
            p.on(kBoard, pickOf(s, i), Event::Click, [entry, s, i] { entry->pick(s, i); });
    }
}

}  // namespace tabrino::roster
