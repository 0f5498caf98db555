// The entry beside each side's fields on the operator window that names the
// player of a goal or a card just given: the shirt number typed (digits,
// then Enter) or a number of the side's list clicked (a card may also go to
// a team official). It waits ten seconds and goes away unassigned; it holds
// nothing up meanwhile, since it only listens to what the board's own
// handlers did. With the 2025 rules it proposes what a player's cards add
// up to, and Yes gives that card through the board's own card handler.
#include <map>
#include <vector>

#include "app/text.h"
#include "events/team_side.h"
#include "roster/roster_internal.h"

namespace tabrino::roster {

namespace {

constexpr int kSeconds = 10;
constexpr std::size_t kPicks = kMaxPlayers + kMaxOfficials;
const char* const kMatchReset = "Form1.Image3.Click";
const char* const kRulesTitle = "Reglamento 2025";

struct Watched {
    const char* field;
    const char* kind;
    int side;  // 0 home, 1 away
};
// The board's counts that a player's event raises: the score and the card
// counts from the sides' table, the yellow cards this program adds.
const std::vector<Watched>& watchedFields() {
    static const std::vector<Watched> all = [] {
        std::vector<Watched> out;
        const char* const yellow[2] = {"yellowCountLocal", "yellowCountVisita"};
        for (int s = 0; s < 2; ++s) {
            const TeamSide& t = teamSide(s == 0 ? Side::Local : Side::Visita);
            out.push_back({t.score, "gol", s});
            out.push_back({t.blueCard.counter, "azul", s});
            out.push_back({t.redCard.counter, "roja", s});
            out.push_back({yellow[s], "amarilla", s});
        }
        return out;
    }();
    return all;
}

const char* const kSideWord[2] = {"Local", "Visita"};
std::string boxOf(int side) { return std::string("playerBox") + kSideWord[side]; }
std::string promptOf(int side) { return std::string("playerEntry") + kSideWord[side]; }
std::string okOf(int side) { return std::string("playerOk") + kSideWord[side]; }
std::string pickOf(int side, std::size_t i) {
    return std::string("playerPick") + kSideWord[side] + std::to_string(i + 1);
}

class PlayerEntry;
std::map<const Program*, PlayerEntry*>& entries() {
    static std::map<const Program*, PlayerEntry*> all;
    return all;
}

class PlayerEntry : public ProgramListener {
public:
    explicit PlayerEntry(Program& p) : p_(p) { entries()[&p] = this; }
    ~PlayerEntry() override { entries().erase(&p_); }

    void windowCreated(Window& w) override {
        if (w.name() != "Form1") return;
        for (const Watched& x : watchedFields()) seen_[x.field] = numericValue(w[x.field].text());
    }
    void windowDestroyed(Window&) override {}

    void elementChanged(Element& e, Property prop) override {
        if (prop != Property::Text || e.window().name() != "Form1") return;
        for (const Watched& x : watchedFields()) {
            if (e.name() != x.field) continue;
            const double now = numericValue(e.text()), before = seen_[x.field];
            seen_[x.field] = now;
            // A handler's doing; a recovered board is put back outside any.
            if (p_.busy())
                for (double d = now - before; d >= 1; --d) pending_.push_back({x.kind, x.side});
            // A goal taken back takes its scorer off the feed.
            if (now < before && std::string(x.kind) == "gol" && scorer_ &&
                scorer_->side == (x.side == 0 ? "local" : "visita"))
                scorer_.reset();
        }
    }

    void settled(const std::string& action) override {
        if (p_.exited() || !p_.existing("Form1")) return;
        // The reset asks first; what it clears is done once it has returned.
        if (action == kMatchReset && !p_.busy()) newMatch();
        addMarks();
        // Put back by a recovery with nothing behind it any more.
        for (int s = 0; s < 2; ++s)
            if (!open_[s].open && p_.form1()[boxOf(s)].visible()) hide(s);
    }

    // The list's number clicked, or the typed one confirmed.
    void commit(int side, int number) {
        if (!open_[side].open || number < 1) return;
        const std::size_t mark = open_[side].mark;
        const bool goal = open_[side].kind == "gol";
        close(side);
        setMarkNumber(p_, mark, number);
        // The board page and the stream overlay name the scorer for a while.
        if (goal && p_.registerPlayers == "si") {
            const TeamList list = listOf(p_, side == 0);
            const Player* who = list.player(number);
            scorer_ = ShownScorer{side == 0 ? "local" : "visita", number, who ? who->name : std::string()};
            scorerSeconds_ = 0;
            if (!p_.entryTimer.enabled()) p_.entryTimer.setEnabled(true);
        }
    }
    const std::optional<ShownScorer>& scorer() const { return scorer_; }
    bool needsTimer() const { return open_[0].open || open_[1].open || scorer_; }
    void pick(int side, std::size_t i) {
        const TeamList list = listOf(p_, side == 0);
        if (i < list.players.size())
            commit(side, list.players[i].number);
        else if (i >= kMaxPlayers && i - kMaxPlayers < list.officials.size())
            commit(side, kOfficialBase + static_cast<int>(i - kMaxPlayers));
    }
    void confirmTyped(int side) {
        if (!open_[side].digits.empty()) commit(side, std::stoi(open_[side].digits));
    }

    void tick() {
        for (int s = 0; s < 2; ++s)
            if (open_[s].open && ++open_[s].seconds >= kSeconds) close(s);
        if (scorer_ && ++scorerSeconds_ >= kSeconds) {
            scorer_.reset();
            releaseTimer();
        }
    }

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
        if (k == "return" || k == "kp_enter") {
            // Through the prompt's own handler, so the record has it as the operator's act.
            p_.press(p_.form1()[okOf(s)]);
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

    // A player's cards with the 2025 rules: a second yellow proposes the
    // blue card (the red for a team official), a third blue the red.
    void named(std::size_t index) {
        const std::vector<Mark> all = marks(p_);
        if (p_.rules2025 != "si" || index >= all.size() || !all[index].number) return;
        const Mark& m = all[index];
        if (m.kind != "amarilla" && m.kind != "azul") return;
        if (m.kind == "azul" && m.number >= kOfficialBase) return;
        int count = 0;
        for (std::size_t i = 0; i <= index; ++i)
            count += all[i].kind == m.kind && all[i].side == m.side && all[i].number == m.number ? 1 : 0;
        const int side = m.side == "local" ? 0 : 1;
        const TeamList list = listOf(p_, side == 0);
        const std::string who = whoText(list, m.number),
                          team = p_.form1()[side ? "equipovisita" : "equipolocal"].text();
        std::string question;
        bool red = false;
        if (m.kind == "amarilla" && count == 2 && m.number >= kOfficialBase) {
            question = "Segunda tarjeta amarilla de " + who + " (" + team + ").\n¿Mostrar la tarjeta roja?";
            red = true;
        } else if (m.kind == "amarilla" && count == 2) {
            question =
                "Segunda tarjeta amarilla de " + who + " (" + team + ").\nSi está en pista, ¿mostrar la tarjeta azul?";
        } else if (m.kind == "azul" && count == 3) {
            question = "Tercera tarjeta azul de " + who + " (" + team + ").\n¿Mostrar la tarjeta roja?";
            red = true;
        }
        if (question.empty()) return;
        if (p_.ask(question, kRulesTitle, Buttons::YesNo, Icon::Question) != Answer::Yes) return;
        // Exactly the board's card, as its icon runs it; the card it
        // gives is this player's.
        const std::size_t before = marks(p_).size();
        autoNumber_[side] = m.number;
        const TeamSide& t = teamSide(side == 0 ? Side::Local : Side::Visita);
        p_.fire(p_.form1()[red ? t.redCard.icon : t.blueCard.icon], Event::Click);
        addMarks();
        autoNumber_[side] = 0;
        if (marks(p_).size() > before) named(before);
    }

private:
    struct Open {
        bool open = false;
        std::size_t mark = 0;
        std::string kind, digits;
        int seconds = 0;
    };

    bool asksFor(const std::string& kind) const {
        return p_.registerPlayers == "si" || (kind != "gol" && p_.rules2025 == "si");
    }

    void newMatch() {
        scorer_.reset();
        for (int s = 0; s < 2; ++s) close(s);
        pending_.clear();
        p_.playerMarks.clear();
        // Lists go with the names they were typed for.
        if (p_.form1()["equipolocal"].text() == "L O C A L") p_.homeList.clear();
        if (p_.form1()["equipovisita"].text() == "V I S I T A") p_.awayList.clear();
    }

    void addMarks() {
        if (pending_.empty()) return;
        std::vector<Mark> all = marks(p_);
        const std::size_t before = all.size();
        Window& f = p_.form1();
        const std::string period = f["periodo"].text(), clock = f["a"].text() + ":" + f["b"].text();
        for (const Pending& e : pending_) {
            if (!asksFor(e.kind)) continue;
            all.push_back({e.kind, e.side == 0 ? "local" : "visita", autoNumber_[e.side], period, clock});
            if (!autoNumber_[e.side]) open(e.side, all.size() - 1, e.kind);
        }
        pending_.clear();
        if (all.size() == before) return;
        p_.playerMarks = writeMarks(all);
        if (Window* w = p_.existing("planilla")) fillMarkList(p_, *w);
    }

    void open(int side, std::size_t mark, const std::string& kind) {
        open_[side] = {true, mark, kind, {}, 0};
        typing_ = side;
        Window& f = p_.form1();
        const TeamList list = listOf(p_, side == 0);
        for (std::size_t i = 0; i < kPicks; ++i) {
            Element& pick = f[pickOf(side, i)];
            std::string text, tip;
            if (i < list.players.size()) {
                text = std::to_string(list.players[i].number);
                tip = list.players[i].name;
            } else if (kind != "gol" && i >= kMaxPlayers && i - kMaxPlayers < list.officials.size()) {
                const Official& o = list.officials[i - kMaxPlayers];
                text = "O" + std::to_string(i - kMaxPlayers + 1);
                tip = o.role + " " + o.name;
            }
            pick.setText(text);
            pick.setTooltip(tip);
            pick.setVisible(!text.empty());
        }
        f[boxOf(side)].setVisible(true);
        f[promptOf(side)].setVisible(true);
        f[okOf(side)].setVisible(true);
        showPrompt(side);
        if (!p_.entryTimer.enabled()) p_.entryTimer.setEnabled(true);
    }

    void showPrompt(int side) {
        const Open& o = open_[side];
        const std::string what = o.kind == "gol"    ? "GOL"
                                 : o.kind == "azul" ? "AZUL"
                                 : o.kind == "roja" ? "ROJA"
                                                    : "AMARILLA";
        p_.form1()[promptOf(side)].setText(what + ": n.º del jugador " + o.digits + "_");
    }

    void hide(int side) {
        Window& f = p_.form1();
        f[boxOf(side)].setVisible(false);
        f[promptOf(side)].setVisible(false);
        f[okOf(side)].setVisible(false);
        for (std::size_t i = 0; i < kPicks; ++i) f[pickOf(side, i)].setVisible(false);
    }

    void close(int side) {
        if (open_[side].open) hide(side);
        open_[side] = {};
        if (typing_ == side) typing_ = open_[1 - side].open ? 1 - side : -1;
        releaseTimer();
    }

    // The timer runs while an entry is open or a scorer is shown.
    void releaseTimer() {
        if (!needsTimer() && !shooterEntryNeedsTimer(p_)) p_.entryTimer.setEnabled(false);
    }

    struct Pending {
        const char* kind;
        int side;
    };
    Program& p_;
    std::map<std::string, double> seen_;
    std::vector<Pending> pending_;
    Open open_[2];
    int typing_ = -1;             // the side the keys go to: the entry opened last
    int autoNumber_[2] = {0, 0};  // the player of a card the rules proposed
    std::optional<ShownScorer> scorer_;
    int scorerSeconds_ = 0;
};

PlayerEntry* entryOf(const Program& p) {
    auto it = entries().find(&p);
    return it == entries().end() ? nullptr : it->second;
}

}  // namespace

void setMarkNumber(Program& p, std::size_t mark, int number) {
    std::vector<Mark> all = marks(p);
    if (mark >= all.size()) return;
    all[mark].number = number;
    p.playerMarks = writeMarks(all);
    if (Window* w = p.existing("planilla")) fillMarkList(p, *w);
    if (PlayerEntry* e = entryOf(p)) e->named(mark);
}

void wireEntry(Program& p) {
    auto owned = std::make_unique<PlayerEntry>(p);
    PlayerEntry* entry = owned.get();
    p.own(std::move(owned), Hearing::Board);
    p.onTimer("entryTimer", [entry, &p] {
        entry->tick();
        shooterTick(p);
    });
    for (int s = 0; s < 2; ++s) {
        p.on("Form1", okOf(s), Event::Click, [entry, s] { entry->confirmTyped(s); });
        for (std::size_t i = 0; i < kPicks; ++i)
            p.on("Form1", pickOf(s, i), Event::Click, [entry, s, i] { entry->pick(s, i); });
    }
}

std::optional<ShownScorer> shownScorer(const Program& p) {
    PlayerEntry* e = entryOf(p);
    if (!e || p.registerPlayers != "si") return std::nullopt;
    return e->scorer();
}

bool playerEntryNeedsTimer(const Program& p) {
    const PlayerEntry* e = entryOf(p);
    return e && e->needsTimer();
}

bool entryKey(Program& p, const std::string& key) {
    PlayerEntry* e = entryOf(p);
    return (e && e->key(key)) || shooterKey(p, key);
}

}  // namespace tabrino::roster
