/*
 * Rebuilds the story of each match from the recorder's journal. Reader replays the entries in
 * order into a state map. For each action entry it keeps the before-values of the keys that entry
 * changed, and its helpers compare before with after for names, clock, score, fouls, cards,
 * suspensions, time-outs, shots and periods, appending Events to the last Match. A match reset
 * closes that match with its own score and names and opens a new one. readStory replays a whole
 * journal, closes the last match and prunes unplayed phases. The free functions then count, name
 * and summarise a Match.
 */
#include "report/story.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "app/text.h"
#include "events/team_side.h"
#include "platform/local_time.h"
#include "record/board.h"
#include "roster/player_marks.h"
#include "shootout/shots.h"

namespace tabrino::report {

namespace {

using record::Entry;
using record::State;

// These action and variable names must match what the recorder writes; kReset is the same action
// as Recorder::kMatchReset.
const char* const kReset = "Form1.Image3.Click";
const char* const kTick = "Timer1.Timer";
const char* const kMarks = "var.playerMarks";

// A side's record keys, from the side table: a renamed element there is
// renamed here too.
struct SideKeys {
    Side side;
    const char* word;     // "local" / "visita", as the report says it
    const char* request;  // the time-out request's value for this side
    std::string name, score, fouls, freeHits, blue, red, timeOuts;
    std::string giveBack;  // the action that gives a time-out back
    std::string cancel;    // the action that cancels the request
    std::string foulOff;   // the action that takes a foul back
    std::string slotVar[2];
    std::string slotClock[2][2];  // minutes, seconds fields
    std::string shootoutGoals;
};

std::string textKey(const char* element) { return std::string("Form1.") + element + ".text"; }
std::string dblClickKey(const char* element) { return std::string("Form1.") + element + ".DblClick"; }

// Each key is built as "Form1.<element>.text" (or ".DblClick" for actions) from the element names
// in the side table. The loop fills the two suspension slots' state variable and their minutes and
// seconds fields.
SideKeys keysOf(const TeamSide& t) {
    const bool local = t.which == tabrino::Side::Local;
    SideKeys k{local ? Side::Local : Side::Visita,
               local ? "local" : "visita",
               t.timeout.request,
               textKey(t.name),
               textKey(t.score),
               textKey(t.fouls),
               textKey(t.freeHits),
               textKey(t.blueCard.counter),
               textKey(t.redCard.counter),
               textKey(t.timeout.count),
               dblClickKey(t.timeout.caption),
               dblClickKey(t.timeout.marker),
               dblClickKey(t.foulTitle),
               {},
               {},
               record::variableKey(Variables::nameOf(t.shootout.goals))};
    for (std::size_t i = 0; i < t.slots.size(); ++i) {
        k.slotVar[i] = record::variableKey(Variables::nameOf(t.slots[i].state));
        k.slotClock[i][0] = textKey(t.slots[i].minutes);
        k.slotClock[i][1] = textKey(t.slots[i].seconds);
    }
    return k;
}

// Built once, on first use, and shared by every lookup. Index 0 is home and index 1 is away; add()
// and fouls() index by that order.
const std::array<SideKeys, 2>& sideKeys() {
    static const std::array<SideKeys, 2> keys{keysOf(homeSide()), keysOf(awaySide())};
    return keys;
}
const SideKeys& home() { return sideKeys()[0]; }
const SideKeys& away() { return sideKeys()[1]; }

// A key never seen reads as empty text.
std::string get(const State& s, const std::string& key) {
    auto it = s.find(key);
    return it == s.end() ? std::string() : it->second;
}

int num(const State& s, const std::string& key) { return static_cast<int>(numericValue(get(s, key))); }

// Turns a "mm:ss" reading into seconds, so "12:30" gives 750. A reading without a colon gives 0.
int seconds(const std::string& reading) {
    const auto colon = reading.find(':');
    if (colon == std::string::npos) return 0;
    return static_cast<int>(numericValue(reading.substr(0, colon)) * 60 + numericValue(reading.substr(colon + 1)));
}

// Minutes come from field a and seconds from field b. If both are missing the result is ":", which
// read() treats as no reading.
std::string clockOf(const State& s) { return get(s, "Form1.a.text") + ":" + get(s, "Form1.b.text"); }

// The first penalty shots of each side and their numbers, by mark, from
// the shot table.
struct ShotMark {
    std::string key;
    Side side;
    int number;
};
// Built once from kShots. A shot is noticed through a change of the value stored under its place's
// key.
const std::vector<ShotMark>& shotMarks() {
    static const std::vector<ShotMark> marks = [] {
        std::vector<ShotMark> out;
        for (const PenaltyShot& shot : kShots)
            out.push_back({std::string("penales.") + shot.mark + ".color",
                           shot.side == tabrino::Side::Local ? Side::Local : Side::Visita, shot.number});
        return out;
    }();
    return marks;
}

// st_ always holds the latest value of every key seen. matches is never empty, because the
// constructor opens a first match, and m() is always the last one.
class Reader {
public:
    std::vector<Match> matches;

    Reader() { newMatch(); }

    // "estado" entries only load state and tell nothing. "recuperado" and "fin" add one marker
    // event at the current clock. Entries of any other kind that is not "accion" are ignored.
    void read(const Entry& e) {
        if (e.kind == "estado") {
            for (const auto& c : e.changes) st_[c.key] = c.after;
            syncNames();
            return;
        }
        if (e.kind == "recuperado") {
            add(e.wallMs, Kind::Recovered, Side::None, "Partido recuperado",
                "el programa se había cerrado con el partido en curso", clockOf(st_));
            return;
        }
        if (e.kind == "fin") {
            add(e.wallMs, Kind::Closed, Side::None, "Programa cerrado", "", clockOf(st_));
            return;
        }
        if (e.kind != "accion") return;

        // Only what the entry changed has another value before it.
        before_.clear();
        by_.clear();
        std::string device, role;
        // The device and role notes travel as ordinary changes. by_ is set only when a device is
        // present, so device D with role R gives "D (R)" and tags every event this entry adds.
        for (const auto& c : e.changes) {
            if (c.key == "mesa.dispositivo") device = c.after;
            if (c.key == "mesa.rol") role = c.after;
            before_[c.key] = c.before;
            st_[c.key] = c.after;
        }
        if (!device.empty()) by_ = device + " (" + role + ")";
        action_ = e.action;
        ms_ = e.wallMs;
        const bool tick = action_ == kTick;
        // A tick's moment is the second it has just counted; an operator's
        // is the reading when he acted.
        reading_ = tick ? get(st_, "var.relojperiodo") : e.clock;
        // With no usable reading, the clock as it stood before this entry's changes is used.
        if (reading_.empty() || reading_ == ":") reading_ = was("Form1.a.text") + ":" + was("Form1.b.text");

        // The reset has already zeroed the board in st_. Its event and the closing match therefore
        // take their score from the before-values, and closeMatch(true) reads lists and marks the
        // same way. syncNames then follows the fresh board.
        if (action_ == kReset) {
            // The match it closes keeps its own final score and names.
            Event& ev = add(ms_, Kind::MatchReset, Side::None, "Partido restablecido", "el tablero vuelve a cero",
                            reading_, true);
            ev.home = m().homeGoals = numWas(home().score);
            ev.away = m().awayGoals = numWas(away().score);
            closeMatch(true);
            newMatch();
            syncNames();
            return;
        }
        // This index marks where this entry's events begin, so linkMarks pairs new marks only with
        // them.
        const std::size_t firstEvent = m().events.size();
        // The order below is the order of the events within one entry. phases() runs last so that
        // every event of the action still falls in the period that was running. linkMarks runs
        // after everything that can tell a goal, card or shot.
        names();
        series();
        clockCorrections();
        fiveSeconds();
        for (const SideKeys& s : sideKeys()) goals(s);
        for (const SideKeys& s : sideKeys()) fouls(s);
        for (const SideKeys& s : sideKeys()) cards(s);
        for (const SideKeys& s : sideKeys()) yellowCards(s);
        for (const SideKeys& s : sideKeys()) suspensions(s, tick);
        for (const SideKeys& s : sideKeys()) timeOuts(s);
        // A new request first, then the one it replaced.
        for (const SideKeys& s : sideKeys()) timeOutRequested(s);
        for (const SideKeys& s : sideKeys()) timeOutRequestDropped(s, tick);
        if (action_ == "Form1.Command9.Click")
            add(ms_, Kind::Possession, Side::None, "Posesión reiniciada", "45 segundos", reading_);
        if (action_ == "Form1.Image1.Click" || action_ == "penales.Image22.Click")
            add(ms_, Kind::Horn, Side::None, "Bocina", "", reading_);
        shots();
        clockRunning(tick);
        phases();
        linkMarks(firstEvent);
    }

    // Closes the last match as the board left it, without a reset.
    void finish() { closeMatch(false); }

private:
    Match& m() { return matches.back(); }
    Phase& phase() { return m().phases.back(); }

    // This tests whether the entry wrote the key, not whether the value differs.
    bool changed(const std::string& key) const { return before_.count(key) > 0; }
    std::string was(const std::string& key) const {
        auto it = before_.find(key);
        return it == before_.end() ? get(st_, key) : it->second;
    }
    int numWas(const std::string& key) const { return static_cast<int>(numericValue(was(key))); }

    // Clears the shoot-out bookkeeping and opens period "1" with no start time. prune drops that
    // period if it never gets one or any event.
    void newMatch() {
        matches.emplace_back();
        slotOrder_.clear();
        slotMark_.clear();
        shotCount_[0] = shotCount_[1] = 0;
        startPhase("1", "1.er tiempo", false, 0);
        phaseStartClock_.clear();
    }

    // The player marks added with an entry are the goals and cards it told,
    // in order, side by side.
    void linkMarks(std::size_t firstEvent) {
        // Marks appended by this entry (indexes from the old size on) each claim the first
        // unclaimed event of this entry with the same kind and side; any kind not listed counts as
        // a red card. For example, if two local goals are told and the list grows from 3 to 5
        // marks, mark 3 goes to the first goal and mark 4 to the second. For a shot, the mark is
        // also remembered for its place.
        if (!changed(kMarks)) return;
        const auto before = roster::readMarks(was(kMarks)), now = roster::readMarks(get(st_, kMarks));
        for (std::size_t j = before.size(); j < now.size(); ++j) {
            const bool shot = now[j].kind == "penal";
            const Kind want = now[j].kind == "gol"        ? Kind::Goal
                              : now[j].kind == "azul"     ? Kind::BlueCard
                              : now[j].kind == "amarilla" ? Kind::YellowCard
                                                          : Kind::RedCard;
            const Side side = now[j].side == "local" ? Side::Local : Side::Visita;
            for (std::size_t i = firstEvent; i < m().events.size(); ++i) {
                Event& ev = m().events[i];
                const bool fits = shot ? ev.kind == Kind::ShotGoal || ev.kind == Kind::ShotMiss : ev.kind == want;
                if (!fits || ev.side != side || ev.mark >= 0) continue;
                ev.mark = static_cast<int>(j);
                // A later correction of that shot keeps its shooter.
                for (const auto& [key, index] : entryShots_)
                    if (index == i) slotMark_[key] = ev.mark;
                break;
            }
        }
    }

    // The names the marks hold as the match left them (at a reset, as it was before it).
    void namePlayers(bool atReset) {
        // At a reset the lists, details and marks come from the before-values, because the reset
        // cleared them. An event whose mark is out of range is left as it is, and number 0 leaves
        // no player. A number that is not in the team list sets offList.
        Match& x = m();
        auto value = [&](const char* key) { return atReset ? was(key) : get(st_, key); };
        x.homeList = roster::fromCsv(value("var.homeList")).list.value_or(roster::TeamList{});
        x.awayList = roster::fromCsv(value("var.awayList")).list.value_or(roster::TeamList{});
        x.sheetDetails = value("var.sheetDetails");
        const auto marks = roster::readMarks(value(kMarks));
        for (Event& ev : x.events) {
            if (ev.mark < 0 || static_cast<std::size_t>(ev.mark) >= marks.size()) continue;
            ev.number = marks[static_cast<std::size_t>(ev.mark)].number;
            if (!ev.number) continue;
            const roster::Player* p = (ev.side == Side::Local ? x.homeList : x.awayList).player(ev.number);
            ev.player = p ? p->name : std::string();
            ev.offList = !p;
        }
    }

    // firstMs stays 0 for a match with no events; defaultFileName then gives no date.
    void closeMatch(bool atReset) {
        namePlayers(atReset);
        Match& x = m();
        // The names as the match left them, before a reset could clear them.
        if (!endHome_.empty()) x.home = endHome_;
        if (!endAway_.empty()) x.away = endAway_;
        if (!x.events.empty()) x.firstMs = x.events.front().wallMs;
    }

    void syncNames() {
        // endHome_ and endAway_ keep the last names seen. At a reset they still hold the names
        // from before it, because syncNames has not yet run for that entry.
        endHome_ = get(st_, home().name);
        endAway_ = get(st_, away().name);
    }

    // Every new phase clears phaseStartClock_, so minutes count again from the phase's first clock
    // start.
    void startPhase(const std::string& name, const std::string& title, bool isBreak, std::int64_t ms) {
        Phase p;
        p.name = name;
        p.title = title;
        p.isBreak = isBreak;
        p.beginMs = ms;
        m().phases.push_back(p);
        phaseStartClock_.clear();
    }

    // The clock counts down from the reading at the phase's first start. For a start at "20:00"
    // and a reading of "17:30", 150 s have been played, so (150+59)/60 gives minute 3; 0 s played
    // gives minute 1. The result is 0 before the clock has run, in a break, or in Penales.
    int minuteNow() {
        if (phaseStartClock_.empty() || m().phases.back().isBreak || m().phases.back().name == "Penales") return 0;
        const int played = seconds(phaseStartClock_) - seconds(reading_);
        return std::max(1, (played + 59) / 60);
    }

    // Each event is stamped with the score on the board after the entry. The match totals follow
    // the last event added. The reset path overwrites both afterwards.
    Event& add(std::int64_t ms, Kind k, Side side, std::string text, std::string detail, const std::string& clock,
               bool correction = false) {
        Event ev;
        ev.kind = k;
        ev.wallMs = ms;
        ev.phase = m().phases.back().name;
        ev.clock = clock;
        ev.minute = minuteNow();
        ev.side = side;
        if (side != Side::None) ev.team = get(st_, sideKeys()[side == Side::Local ? 0 : 1].name);
        ev.text = std::move(text);
        ev.detail = std::move(detail);
        ev.correction = correction;
        if (!by_.empty()) {
            // Who did what at the table, in every form of the report.
            ev.by = by_;
            ev.detail += (ev.detail.empty() ? "desde " : ", desde ") + by_;
        }
        ev.home = num(st_, home().score);
        ev.away = num(st_, away().score);
        m().events.push_back(ev);
        m().homeGoals = ev.home;
        m().awayGoals = ev.away;
        return m().events.back();
    }

    // Uses this entry's wall time and clock reading.
    Event& add(Kind k, Side side, std::string text, std::string detail = {}, bool correction = false) {
        return add(ms_, k, side, std::move(text), std::move(detail), reading_, correction);
    }

    // A name is told only when it is set to a non-empty text; clearing a name tells nothing.
    void names() {
        for (const SideKeys& s : sideKeys())
            if (changed(s.name) && !get(st_, s.name).empty())
                add(Kind::Name, s.side, std::string("Nombre del equipo ") + s.word, get(st_, s.name));
        syncNames();
    }

    void series() {
        if (action_ != "Form1.tramos.Click") return;
        add(ms_, Kind::Series, Side::None, "Serie elegida",
            get(st_, "Form1.tramos.text") + ", reloj en " + clockOf(st_), reading_);
    }

    // The four set commands count as a correction only once the clock has run in this phase. The
    // zero action is always a correction. Other changes to a or b, such as ticks, tell nothing.
    void clockCorrections() {
        if (!changed("Form1.a.text") && !changed("Form1.b.text")) return;
        const std::string from = was("Form1.a.text") + ":" + was("Form1.b.text"), to = clockOf(st_);
        // Setting the time before the period's clock first runs is no correction.
        const bool ran = !phaseStartClock_.empty();
        if (action_ == "Form1.Command1.Click" || action_ == "Form1.Command2.Click" ||
            action_ == "Form1.Command3.Click" || action_ == "Form1.Command4.Click")
            add(ms_, Kind::ClockSet, Side::None, ran ? "Reloj corregido" : "Reloj ajustado", from + " → " + to, to,
                ran);
        else if (action_ == "Form1.Image2.Click")
            add(ms_, Kind::ClockZero, Side::None, "Reloj a cero", "estaba en " + from, to, true);
    }

    // Tells one event per unit of change: a score going from 2 to 4 gives two goals, and 3 to 2
    // gives one annulled goal.
    void goals(const SideKeys& s) {
        if (!changed(s.score)) return;
        const int d = num(st_, s.score) - numWas(s.score);
        for (int i = 0; i < d; ++i) add(Kind::Goal, s.side, "Gol");
        for (int i = 0; i > d; --i) add(Kind::GoalOff, s.side, "Gol anulado", "", true);
    }

    // fouls_ numbers the fouls told for each side. A free hit is spotted by its counter rising,
    // and the foul count's own change is then ignored. A fall in the count is told only for the
    // side's foul-off action, so any other reset of the count tells nothing.
    void fouls(const SideKeys& s) {
        const int idx = s.side == Side::Local ? 0 : 1;
        const bool freeHit = changed(s.freeHits) && num(st_, s.freeHits) > numWas(s.freeHits);
        const int d = num(st_, s.fouls) - numWas(s.fouls);
        if (freeHit) {
            // The foul that reaches the limit puts the count back to 0.
            ++fouls_[idx];
            add(Kind::Foul, s.side, "Falta", "falta n.º " + std::to_string(fouls_[idx]));
            add(Kind::FreeHit, s.side, "Libre directo por faltas", "n.º " + std::to_string(num(st_, s.freeHits)));
        } else if (changed(s.fouls) && d > 0) {
            ++fouls_[idx];
            add(Kind::Foul, s.side, "Falta", "falta n.º " + std::to_string(fouls_[idx]));
        } else if (changed(s.fouls) && d < 0 && action_ == s.foulOff) {
            fouls_[idx] = std::max(0, fouls_[idx] - 1);
            add(Kind::FoulOff, s.side, "Falta anulada", "quedan " + get(st_, s.fouls) + " en la cuenta", true);
        }
    }

    // The suspension a card has just started, from the slot it filled.
    std::string suspensionOf(const SideKeys& s) const {
        // The first slot whose state just became "activo" gives the minutes. Slot 2 with minutes
        // field 2 gives "castigo de 2 min, jugador 2".
        for (int i = 0; i < 2; ++i)
            if (changed(s.slotVar[i]) && get(st_, s.slotVar[i]) == "activo")
                return "castigo de " + std::to_string(num(st_, s.slotClock[i][0])) + " min, jugador " +
                       std::to_string(i + 1);
        return "sin castigo";
    }

    // Each colour tells at most one event per entry, whatever the size of the change.
    void cards(const SideKeys& s) {
        struct {
            const std::string& key;
            Kind kind;
            const char* text;
        } const kinds[2] = {{s.blue, Kind::BlueCard, "Tarjeta azul"}, {s.red, Kind::RedCard, "Tarjeta roja"}};
        for (const auto& k : kinds) {
            if (!changed(k.key)) continue;
            const int d = num(st_, k.key) - numWas(k.key);
            if (d > 0) add(k.kind, s.side, k.text, suspensionOf(s));
            if (d < 0) add(Kind::CardOff, s.side, std::string(k.text) + " anulada", "", true);
        }
    }

    // The key is built here from fixed element names rather than from the side table.
    void yellowCards(const SideKeys& s) {
        const std::string key =
            std::string("Form1.yellowCount") + (s.side == Side::Local ? "Local" : "Visita") + ".text";
        if (!changed(key)) return;
        const int d = num(st_, key) - numWas(key);
        for (int i = 0; i < d; ++i) add(Kind::YellowCard, s.side, "Tarjeta amarilla", "sin castigo");
        for (int i = 0; i > d; --i) add(Kind::YellowCardOff, s.side, "Tarjeta amarilla anulada", "", true);
    }

    // The 5 s of the 2025 rules for a free hit or a penalty.
    void fiveSeconds() {
        if (action_ == "Form1.fiveSeconds.Click" && changed("Form1.b.text"))
            add(ms_, Kind::ClockSet, Side::None, "Reloj a 5 segundos",
                was("Form1.a.text") + ":" + was("Form1.b.text") + " → " + clockOf(st_), clockOf(st_), false);
    }

    // A slot is told when its state leaves "activo". On a tick, the slot clock at 00:00 means the
    // suspension was served; any other tick means it ends with the match. The clock-zero action
    // only counts cleared slots and tells them once together. Any other action tells an early end,
    // with the time left taken from the before-values.
    void suspensions(const SideKeys& s, bool tick) {
        int cleared = 0;
        for (int i = 0; i < 2; ++i) {
            if (!changed(s.slotVar[i]) || was(s.slotVar[i]) != "activo" || get(st_, s.slotVar[i]) == "activo") continue;
            const std::string player = "jugador " + std::to_string(i + 1);
            const std::string left = was(s.slotClock[i][0]) + ":" + was(s.slotClock[i][1]);
            const std::string now = get(st_, s.slotClock[i][0]) + ":" + get(st_, s.slotClock[i][1]);
            if (tick && now == "00:00")
                add(Kind::SuspensionOver, s.side, "Fin de castigo", player + ", cumplido");
            else if (tick)
                add(Kind::SuspensionOver, s.side, "Fin de castigo", player + ", termina con el partido");
            else if (action_ == "Form1.Image2.Click")
                ++cleared;
            else
                add(Kind::SuspensionEndedEarly, s.side, "Fin de castigo anticipado", player + ", quedaban " + left);
        }
        if (cleared > 0)
            add(Kind::SuspensionsCleared, s.side, "Castigos borrados",
                std::to_string(cleared) + (cleared == 1 ? " jugador" : " jugadores"), true);
    }

    // The difference is negative when the count went down.
    int timeOutsTaken(const SideKeys& s) const { return num(st_, s.timeOuts) - numWas(s.timeOuts); }

    void timeOuts(const SideKeys& s) {
        if (!changed(s.timeOuts)) return;
        const int d = timeOutsTaken(s);
        if (d > 0) add(Kind::TimeOut, s.side, "Tiempo muerto", "n.º " + get(st_, s.timeOuts));
        // The period's end puts the counts back to 0: that is no story.
        if (d < 0 && action_ == s.giveBack)
            add(Kind::TimeOutGivenBack, s.side, "Tiempo muerto restituido", "quedan " + get(st_, s.timeOuts), true);
    }

    // var.minutopedido holds the request value of the side that asked. The event is told when it
    // changes to this side's value.
    void timeOutRequested(const SideKeys& s) {
        if (changed("var.minutopedido") && get(st_, "var.minutopedido") == s.request)
            add(Kind::TimeOutRequested, s.side, "Tiempo muerto solicitado", "se concede al detener el reloj");
    }

    // This is told when the request leaves this side's value, unless this entry also raised the
    // side's time-out count, which means the request was granted. The reason is chosen in order:
    // the side's cancel action, a tick, the clock-zero action, an empty request, and otherwise a
    // replacement. Only the operator's cancel counts as a correction.
    void timeOutRequestDropped(const SideKeys& s, bool tick) {
        const std::string is = get(st_, "var.minutopedido");
        if (!changed("var.minutopedido") || was("var.minutopedido") != s.request ||
            (changed(s.timeOuts) && timeOutsTaken(s) > 0))
            return;
        const char* why = action_ == s.cancel               ? "cancelada por el operador"
                          : tick                            ? "al terminar el periodo"
                          : action_ == "Form1.Image2.Click" ? "al poner el reloj a cero"
                          : is.empty()                      ? "tomó el minuto el otro equipo"
                                                            : "la reemplaza la del otro equipo";
        add(Kind::TimeOutRequestCancelled, s.side, "Solicitud de tiempo muerto anulada", why, action_ == s.cancel);
    }

    // entryShots_ holds only this entry's shots, for linkMarks. The shoot-out reset action tells a
    // single event and reads no places.
    void shots() {
        entryShots_.clear();
        if (action_.rfind("penales.", 0) != 0) return;
        if (action_ == "penales.resetpenal.Click") {
            add(Kind::ShotsCleared, Side::None, "Penales restablecidos", "nueva serie de lanzamientos");
            return;
        }
        for (const ShotMark& sm : shotMarks()) {
            if (!changed(sm.key)) continue;
            const std::string c = get(st_, sm.key), prev = was(sm.key);
            const std::string detail = "lanzamiento " + std::to_string(sm.number) + ", penales " +
                                       get(st_, home().shootoutGoals) + " - " + get(st_, away().shootoutGoals);
            // A shot marked on a blank place is the side's next one; a
            // change of its mark is the same shot corrected.
            const bool wasMarked = prev == "#00FF00" || prev == "#FF0000";
            const bool isMarked = c == "#00FF00" || c == "#FF0000";
            if (isMarked && !wasMarked) {
                slotOrder_[sm.key] = ++shotCount_[sm.side == Side::Local ? 0 : 1];
                slotMark_.erase(sm.key);
            }
            Event* ev = nullptr;
            if (c == "#00FF00")
                ev = &add(Kind::ShotGoal, sm.side, "Penal convertido", detail, prev == "#FF0000");
            else if (c == "#FF0000")
                ev = &add(Kind::ShotMiss, sm.side, "Penal errado", detail, prev == "#00FF00");
            else
                ev = &add(Kind::ShotBlank, sm.side, "Penal en blanco", detail, true);
            // A place never marked in this match gets order 0 here.
            ev->shot = slotOrder_[sm.key];
            // A correction keeps the shooter mark linked earlier for that place.
            if (wasMarked && slotMark_.count(sm.key)) ev->mark = slotMark_[sm.key];
            entryShots_.emplace_back(sm.key, m().events.size() - 1);
            // The shoot-out totals come from the board's goal counters, not from counting events.
            m().shootout = true;
            m().shootHome = num(st_, home().shootoutGoals);
            m().shootAway = num(st_, away().shootoutGoals);
        }
    }

    // The first clock start in a phase fixes the base for minutes. In a playing phase it also sets
    // beginMs and is told as the period start, not as a clock start. A stop caused by a tick is
    // not told. A free hit in the same entry overrides the horn as the stop reason.
    void clockRunning(bool tick) {
        if (!changed("timer.Timer1")) return;
        const bool on = get(st_, "timer.Timer1") == "on";
        if (on) {
            if (phaseStartClock_.empty()) {
                phaseStartClock_ = reading_;
                Phase& p = phase();
                p.startClock = reading_;
                if (!p.isBreak) {
                    p.beginMs = ms_;
                    add(Kind::PhaseStart, Side::None, "Inicio del periodo", "reloj en " + reading_);
                    return;
                }
            }
            add(Kind::ClockStart, Side::None, "Reloj en marcha");
        } else if (!tick) {  // a tick stops the clock only at a period's end, told by the phases
            std::string why;
            if (action_ == "Form1.Image1.Click") why = "con la bocina";
            for (const SideKeys& s : sideKeys())
                if (changed(s.freeHits) && num(st_, s.freeHits) > numWas(s.freeHits)) why = "por el libre directo";
            add(Kind::ClockStop, Side::None, "Reloj detenido", why);
        }
    }

    // Closes the current phase with this entry's wall time and reading.
    void endPhase(bool manual) {
        Phase& p = phase();
        p.endMs = ms_;
        p.endClock = reading_;
        add(Kind::PhaseEnd, Side::None, p.isBreak ? "Fin del descanso" : "Fin del periodo",
            manual ? "periodo cambiado a mano" : "", manual);
    }

    void beginBreak(const std::string& name, bool manual) {
        startPhase(name, name, true, ms_);
        add(Kind::PhaseStart, Side::None, "Inicio del descanso", manual ? "periodo cambiado a mano" : "", manual);
    }

    // Timer2 turning on, or the penalty legend becoming visible, ends the match. Otherwise a
    // change of the period text decides: "E" opens a break named after the chosen series. "2"
    // after "Cambio de lado" opens Alargue 2, "1" after "Descanso para alargue" opens Alargue 1,
    // and anything else opens period 1 or 2. New playing phases get their start time only when the
    // clock first runs.
    void phases() {
        const bool ends = (changed("timer.Timer2") && get(st_, "timer.Timer2") == "on") ||
                          (changed("Form1.leyendapenal.visible") && get(st_, "Form1.leyendapenal.visible") == "yes");
        if (!changed("Form1.periodo.text") && !ends) return;
        const std::string is = get(st_, "Form1.periodo.text");
        const bool manual = action_ == "Form1.periodo.DblClick";
        const std::string series = get(st_, "Form1.tramos.text");
        if (ends) {
            endPhase(false);
            matchEnd();
            return;
        }
        if (is == "E") {
            endPhase(manual);
            if (series == "Descanso para alargue")
                beginBreak("Descanso para alargue", manual);
            else if (series == "Cambio de lado")
                beginBreak("Cambio de lado", manual);
            else
                beginBreak("Entretiempo", manual);
            return;
        }
        endPhase(manual);
        // This is the phase endPhase has just closed, read before the next one is pushed.
        const std::string lastBreak = phase().name;
        if (is == "2")
            startPhase(lastBreak == "Cambio de lado" ? "Alargue 2" : "2",
                       lastBreak == "Cambio de lado" ? "Alargue 2" : "2.º tiempo", false, 0);
        else if (is == "1" && lastBreak == "Descanso para alargue")
            startPhase("Alargue 1", "Alargue 1", false, 0);
        else
            startPhase("1", "1.er tiempo", false, 0);
    }

    // A winner is named only when the scores differ. A draw with the penalty legend opens a
    // playing "Penales" phase with its start time set, which prune keeps. Otherwise a "Final"
    // break opens, which prune always drops.
    void matchEnd() {
        Match& x = m();
        const int h = num(st_, home().score), a = num(st_, away().score);
        x.ended = true;
        std::string detail;
        if (h != a) {
            x.winner = get(st_, h > a ? home().name : away().name);
            detail = "ganador " + x.winner;
        } else if (get(st_, "Form1.leyendapenal.visible") == "yes") {
            detail = "empate, se define por penales";
        } else {
            detail = "empate";
        }
        add(Kind::MatchEnd, Side::None, "Fin del partido",
            std::to_string(h) + " - " + std::to_string(a) + ", " + detail);
        syncNames();
        if (get(st_, "Form1.leyendapenal.visible") == "yes")
            startPhase("Penales", "Penales", false, ms_);
        else
            startPhase("Final", "Final", true, ms_);
    }

    State st_;
    // This is cleared at the start of each action entry.
    std::unordered_map<std::string, std::string> before_;  // the keys the entry changed
    std::string action_, reading_, phaseStartClock_;
    std::string by_;  // the device that sent the entry being read
    std::string endHome_, endAway_;
    std::int64_t ms_ = 0;
    // Index 0 is home and 1 is away. Neither is cleared by newMatch.
    int fouls_[2] = {0, 0};
    // The shoot-out: each mark's place holds one shot at a time, its order
    // in the side's series and the player mark naming its shooter.
    std::map<std::string, int> slotOrder_, slotMark_;
    int shotCount_[2] = {0, 0};
    std::vector<std::pair<std::string, std::size_t>> entryShots_;  // this entry's shot events, by place
};

// Phases nobody played (the "Final" marker, a period never started) stay
// out of the tables.
void prune(Match& m) {
    // Phases are matched to events by name. A phase is kept if it got a start time or any event.
    std::vector<Phase> kept;
    for (const Phase& p : m.phases) {
        const bool hasEvents =
            std::any_of(m.events.begin(), m.events.end(), [&](const Event& e) { return e.phase == p.name; });
        if (p.name == "Final") continue;
        if (p.beginMs != 0 || hasEvents) kept.push_back(p);
    }
    m.phases = std::move(kept);
}

}  // namespace

// Replays the whole journal, closes the last match as the board left it, then prunes phases.
std::vector<Match> readStory(const std::vector<record::Entry>& entries) {
    Reader r;
    for (const Entry& e : entries) r.read(e);
    r.finish();
    for (Match& m : r.matches) prune(m);
    return r.matches;
}

// Feeds entries one at a time. The matches seen so far are neither closed by finish nor pruned, so
// players and closing names are not yet filled in.
struct StoryReader::Impl {
    Reader reader;
};

StoryReader::StoryReader() : impl_(std::make_unique<Impl>()) {}
StoryReader::~StoryReader() = default;
void StoryReader::read(const record::Entry& e) { impl_->reader.read(e); }
const std::vector<Match>& StoryReader::matches() const { return impl_->reader.matches; }

// Returns the last match unless it has no period start, goal or match end and an earlier match
// exists. Just after a reset, the fresh empty match therefore gives way to the one that was
// closed.
const Match* currentMatch(const std::vector<Match>& matches) {
    if (matches.empty()) return nullptr;
    auto played = [](const Match& m) {
        return std::any_of(m.events.begin(), m.events.end(), [](const Event& e) {
            return e.kind == Kind::PhaseStart || e.kind == Kind::Goal || e.kind == Kind::MatchEnd;
        });
    };
    if (!played(matches.back()) && matches.size() > 1) return &matches[matches.size() - 2];
    return &matches.back();
}

std::string localDateTime(std::int64_t wallMs) { return platform::localTimeText(wallMs, "%Y-%m-%d %H:%M:%S"); }
std::string localTime(std::int64_t wallMs) { return platform::localTimeText(wallMs, "%H:%M"); }

// An empty phase counts the whole match. Corrections subtract, so a goal followed by an annulled
// goal nets 0.
Counts countsOf(const Match& m, const std::string& phase, Side side) {
    Counts c;
    for (const Event& e : m.events) {
        if (e.side != side || (!phase.empty() && e.phase != phase)) continue;
        switch (e.kind) {
            case Kind::Goal: ++c.goals; break;
            case Kind::GoalOff: --c.goals; break;
            case Kind::Foul: ++c.fouls; break;
            case Kind::FoulOff: --c.fouls; break;
            case Kind::FreeHit: ++c.freeHits; break;
            case Kind::BlueCard: ++c.blue; break;
            case Kind::RedCard: ++c.red; break;
            case Kind::TimeOut: ++c.timeOuts; break;
            case Kind::TimeOutGivenBack: --c.timeOuts; break;
            case Kind::YellowCard: ++c.yellow; break;
            case Kind::YellowCardOff: --c.yellow; break;
            default: break;
        }
    }
    // Card corrections name the colour in their text.
    for (const Event& e : m.events)
        if (e.kind == Kind::CardOff && e.side == side && (phase.empty() || e.phase == phase))
            (e.text.find("azul") != std::string::npos ? c.blue : c.red)--;
    return c;
}

// The date prefix appears only when firstMs is non-zero. Control characters and \/:*?"<>| become
// underscores, so names "A/B" and "C" with no date give "A_B - C". A name left empty falls back to
// "partido".
std::string defaultFileName(const Match& m) {
    std::string name =
        (m.firstMs ? platform::localTimeText(m.firstMs, "%Y-%m-%d") + " " : std::string()) + m.home + " - " + m.away;
    std::string out;
    for (char ch : name) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (u < 0x20 || std::string("/\\:*?\"<>|").find(ch) != std::string::npos)
            out += '_';
        else
            out += ch;
    }
    // No leading dot (a hidden file) and no trailing blank or dot (refused on some systems).
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(out.begin());
    return out.empty() ? "partido" : out;
}

// For example "X 2 - 2 Y (penales 4 - 3)"; the bracket appears only when a shoot-out was recorded.
std::string resultLine(const Match& m) {
    std::string s = m.home + " " + std::to_string(m.homeGoals) + " - " + std::to_string(m.awayGoals) + " " + m.away;
    if (m.shootout) s += " (penales " + std::to_string(m.shootHome) + " - " + std::to_string(m.shootAway) + ")";
    return s;
}

}  // namespace tabrino::report
