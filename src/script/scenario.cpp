/*
 * Runs a scenario script against the program, driving it through the fake_ clock, dialogs, files,
 * sounds, monitors and process. run() splits each line into words, skips comments and hands the
 * words to command(), which dispatches through the shared command table. Any Failure, Unanswered
 * or other exception stops the script and becomes the outcome, together with its line. startRun()
 * builds a fresh Match, results link, table and pairing desk over the same fakes, and endRun()
 * drops them, so whatever fake_ holds survives a crash and restart. runFiles() gives each script
 * file a fresh Scenario and prints a PASS or FAIL line for it.
 */
#include "script/scenario.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/text.h"
#include "assembly/window_catalog.h"
#include "script/commands.h"
#include "script/words.h"
#include "table/messages.h"

namespace tabrino::script {

namespace {

// The exception scenario checks throw. run() reports its text as it stands, while any other
// std::exception is reported as a failure of the program.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Aborts the current line. [[noreturn]] lets callers such as parseYesNo end without returning a
// value.
[[noreturn]] void fail(const std::string& m) { throw Failure(m); }

// Escapes newlines, quotes and backslashes, so a multi-line text stays on one report line.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out + "\"";
}

// Prints the low 24 bits as '#' and six upper-case hex digits. The 8-byte buffer holds exactly
// those seven characters and the terminator.
std::string colorText(Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c & 0xFFFFFF));
    return buf;
}

// Only '#' followed by exactly six hex digits is accepted, so the stoul call below cannot throw.
bool parseColor(const std::string& s, Rgb& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    for (std::size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    out = static_cast<Rgb>(std::stoul(s.substr(1), nullptr, 16));
    return true;
}

// At most nine digits and no sign or spaces, so stoi never overflows an int. "0" is accepted.
int parseCount(const std::string& s, const char* what) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 9)
        fail(std::string("expected a whole number for ") + what + ", found " + quoted(s));
    return std::stoi(s);
}

// Any word but exactly "yes" or "no" fails the line.
bool parseYesNo(const std::string& s) {
    if (s == "yes") return true;
    if (s == "no") return false;
    fail("expected yes or no, found " + quoted(s));
}

// strtod must consume the whole word, so "12px" fails while "-5" and "1e3" pass.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

const char* alignText(Align a) {
    switch (a) {
        case Align::Left: return "left";
        case Align::Center: return "center";
        case Align::Right: return "right";
    }
    return "?";
}

// "absent" means no window object exists, as opposed to one that exists but is hidden.
const char* presenceText(const Window* w) {
    if (!w) return "absent";
    return w->shown() ? "shown" : "hidden";
}

const char* stateText(WindowState s) {
    switch (s) {
        case WindowState::Normal: return "normal";
        case WindowState::Maximized: return "maximized";
        case WindowState::Minimized: return "minimized";
    }
    return "?";
}

// Joins the items with '|', the form a script writes for a "list" check; an empty list gives the
// empty string.
std::string joinList(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "|" : "") + items[i];
    return out;
}

// Geometry is rounded to the nearest whole number before formatting, so small float drift does not
// fail a check.
std::string whole(float v) { return numberText(std::round(v)); }

// The count includes the command word, so need(w, 2, ...) means exactly one argument.
void need(const std::vector<std::string>& w, std::size_t n, const std::string& usage) {
    if (w.size() != n) fail("usage: " + usage);
}

}  // namespace

Scenario::Scenario() = default;
Scenario::~Scenario() = default;

// runs_ counts the starts. From the second start on, the previous run's objects are dropped and
// its counters, sound records and minimize records are reset. Files, queued answers and file
// choices, and the kept results settings are left alone.
void Scenario::startRun() {
    if (runs_++ > 0) {
        // Counted plays, messages and inputs start again from zero.
        endRun();
        fake_.sounds.plays.clear();
        fake_.sounds.log.clear();
        fake_.sounds.files.clear();
        fake_.dialogs.messages = 0;
        fake_.dialogs.inputs = 0;
        fake_.process.quitCalled = false;
        beforeMinimize_.clear();
    }
    // Each run reads the kept settings afresh, as the program reads its file.
    resultsLink_ = std::make_unique<league::IdleLink>();
    // The switch is built over resultsStore_, which is a member and so keeps its settings from one
    // run to the next.
    results_ = std::make_unique<league::ResultsSwitch>(resultsStore_.kept, resultsStore_, *resultsLink_);
    std::string unused;
    // The link is started only when the kept settings enable it; the error text it may give is not
    // looked at.
    if (resultsStore_.kept.enabled()) resultsLink_->start(resultsStore_.kept, unused);
    // The switch is put into the program's services before start(), so it is already in place for
    // everything start() does.
    match_ = std::make_unique<Match>(fake_.services(), Match::Options{&fake_.storage, /*strict=*/true});
    match_->program.svc.results = results_.get();
    // The table lives for the run: a restart forgets its devices.
    tableOn_ = false;
    table_ = std::make_unique<table::Table>(match_->program, random_);
    table::PairingDesk::Host host;
    // The desk turns the networked table on and off through these hooks. The only state is
    // tableOn_, which device() also reads.
    host.switchOn = [this](bool on) { return tableOn_ = on; };
    host.isOn = [this] { return tableOn_; };
    host.pageAddress = [] { return std::string("http://192.168.1.20:8080/mesa"); };
    desk_ = std::make_unique<table::PairingDesk>(match_->program, *table_, host);
    // Set after desk_ exists, so every table change refreshes a desk that is there.
    table_->onChange = [this] { desk_->refresh(); };
    // The match starts last, after every object it may reach has been wired.
    match_->start();
}

// Destroys in reverse order of creation: devices, then the desk that refers to the table, then the
// table built on the program, then the match.
void Scenario::endRun() {
    devices_.clear();
    desk_.reset();
    table_.reset();
    match_.reset();
}

// Acts as an official's device talking to the table. device-pair makes a fresh device and sends a
// pairing request, and device-act sends an action with a rising sequence number. heard keeps the
// last reply that had page words, which is what "expect device" compares.
void Scenario::device(const std::vector<std::string>& w) {
    Program& p = program();
    const std::string& name = w[1];
    // Replies whose page words are empty leave heard unchanged.
    auto tell = [&](Device& d, const std::vector<std::string>& replies) {
        for (const std::string& r : replies)
            if (std::string words = table::pageWords(r); !words.empty()) d.heard = words;
    };
    if (w[0] == "device-pair") {
        if (w.size() != 2 && w.size() != 3) fail("usage: " + std::string(commandOf(Command::DevicePair).usage));
        // Pairing again under the same name starts that device afresh, losing its session and
        // sequence.
        Device& d = devices_[name];
        d = Device{};
        // With the table off nothing is sent; heard takes the text the page would show.
        if (!tableOn_) {
            d.heard = "Mesa en red apagada";
            return;
        }
        // The code read off the pairing window, unless the scenario types another.
        std::string code = w.size() == 3 ? w[2] : "";
        if (w.size() == 2)
            if (Window* mesa = p.existing("mesa")) code = (*mesa)["code"].text();
        tell(d, table_->receive(d.session, table::pairRequest(code, name)).replies);
        return;
    }
    need(w, 3, commandOf(Command::DeviceAct).usage);
    auto it = devices_.find(name);
    if (it == devices_.end()) fail("no device " + quoted(name) + " (missing \"device-pair\")");
    Device& d = it->second;
    // A device whose session has no device id was never paired or has been closed, so nothing is
    // sent.
    if (!tableOn_ || d.session.device == 0) {
        d.heard = tableOn_ ? "Sin emparejar" : "Mesa en red apagada";
        return;
    }
    // seq goes up before each request, so the first action goes out as 1.
    const table::Table::Receipt r = table_->receive(d.session, table::actRequest(++d.seq, w[2]));
    tell(d, r.replies);
    // A closed session is reset, so later actions on this device report "Sin emparejar".
    if (r.close) d.session = {};
    // Run as the shell runs it, after the message, through the catalogue.
    for (const auto& delivery : table_->runPending())
        if (delivery.device == d.session.device) tell(d, {delivery.message});
}

// Commands that need the program come here, so a missing "start" gives a clear message. runs_
// separates the never-started case from the after-crash case.
Program& Scenario::program() {
    if (!running())
        fail(runs_ ? "the program is not running (missing \"start\" after \"crash\")"
                   : "the program has not been started (missing \"start\")");
    return *running();
}

void Scenario::requireWindowName(const std::string& name) const {
    if (!designFor(name)) fail("unknown window " + quoted(name));
}

// Checks WINDOW.ELEMENT against the window's design even when the window is not loaded, so a
// misspelt name fails the script instead of quietly doing nothing. An absent window gives nullptr,
// unless mustExist is set, as it is for read checks, in which case it fails.
Element* Scenario::element(const std::string& target, bool mustExist) {
    auto dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        fail("expected WINDOW.ELEMENT, found " + quoted(target));
    // Splits at the first dot, so in "a.b.c" the element part is "b.c".
    std::string wn = target.substr(0, dot), en = target.substr(dot + 1);
    requireWindowName(wn);
    const WindowDesign& d = *designFor(wn);
    bool known = false;
    for (const ElementDesign& e : d.elements) known = known || e.name == en;
    if (!known) fail("unknown element " + quoted(en) + " on window " + wn);
    Window* w = program().existing(wn);
    if (!w) {
        if (mustExist) fail("window " + wn + " is absent, so " + target + " cannot be read");
        return nullptr;
    }
    return &(*w)[en];
}

void Scenario::pointer(Window& w, float x, float y, bool dbl) {
    if (dbl)
        program().dblClickAt(w, x, y);
    else
        program().clickAt(w, x, y);
}

// A key pressed after the program has exited, or before it has started, is ignored rather than
// failing.
void Scenario::press(const actions::Chord& key, actions::Press how) {
    Program* p = running();
    if (!p || p->exited()) return;
    const auto r = actions::pressKey(*p, keys_, key, how);
    // Only a press the key handler reports as Typed adds a character, appended to the focused
    // element's text.
    if (r.kind != actions::KeyResult::Typed) return;
    // The focused box takes the character, as typing it would.
    Element* box = p->focus();
    if (auto ch = actions::typedCharacter(key)) box->setText(box->text() + *ch);
}

// Moves the clock 1000 units per second and runs the due timers after each step, so waiting 3
// seconds gives a one-second timer three chances to fire rather than one.
void Scenario::advance(int seconds) {
    for (int i = 0; i < seconds; ++i) {
        fake_.clock.now += 1000;
        // The clock still moves when no program exists; only the timers are skipped.
        if (running()) running()->runDueTimers();
    }
}

// Replaces the whole monitor setup. "none" reports that there is no multi-monitor support.
// Otherwise each word is WxH or WxH@X,Y with an optional '*' for the primary monitor, so
// "1920x1080 1280x1024@1920,0" gives two monitors, and the first is primary because none was
// starred.
void Scenario::monitors(const std::vector<std::string>& w) {
    if (w.size() < 2) fail("usage: monitors WIDTHxHEIGHT[@X,Y][*]... | monitors none");
    fake_.monitors.monitors.clear();
    fake_.monitors.noMultiMonitor = false;
    if (w.size() == 2 && w[1] == "none") {
        fake_.monitors.noMultiMonitor = true;
        return;
    }
    bool anyPrimary = false;
    for (std::size_t i = 1; i < w.size(); ++i) {
        std::string s = w[i];
        bool primary = !s.empty() && s.back() == '*';
        if (primary) s.pop_back();
        int wd = 0, ht = 0, x = 0, y = 0;
        char extra = 0;
        // The trailing %c catches leftovers: "800x600@0,0px" makes five conversions and fails. A
        // word without an offset is placed at 0,0.
        bool ok = std::sscanf(s.c_str(), "%dx%d@%d,%d%c", &wd, &ht, &x, &y, &extra) == 4 ||
                  (s.find('@') == std::string::npos && std::sscanf(s.c_str(), "%dx%d%c", &wd, &ht, &extra) == 2);
        if (!ok || wd <= 0 || ht <= 0) fail("bad monitor " + quoted(w[i]) + ", expected WxH@X,Y");
        fake_.monitors.monitors.push_back({{x, y, x + wd, y + ht}, primary});
        anyPrimary = anyPrimary || primary;
    }
    // With no '*' the first monitor is made primary, so at least one monitor is always primary.
    if (!anyPrimary) fake_.monitors.monitors[0].primary = true;
    // After start-up it is a change of the desktop, told as the window system tells it.
    if (running()) running()->screensChanged();
}

// Lines are numbered from 1, and blank lines and lines whose first word starts with '#' are
// skipped. After the last line, file choices or dialog answers still queued fail the script at the
// last line; when both are left over, the message about answers is the one reported.
Outcome Scenario::run(const std::vector<std::string>& lines) {
    Outcome out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out.line = static_cast<int>(i + 1);
        std::string error;
        auto words = splitWords(lines[i], error);
        try {
            // A line splitWords cannot split fails like any other bad line, with splitWords' own
            // message.
            if (!words) fail(error);
            if (words->empty() || (*words)[0].rfind('#', 0) == 0) continue;
            command(*words);
        } catch (const Failure& f) {
            out.passed = false;
            out.message = f.what();
            return out;
        } catch (const Unanswered& u) {
            out.passed = false;
            out.message = u.what();
            return out;
        } catch (const std::exception& e) {
            out.passed = false;
            out.message = std::string("the program failed: ") + e.what();
            return out;
        }
    }
    if (out.passed && !fake_.files.choices.empty()) {
        out.passed = false;
        out.line = static_cast<int>(lines.size());
        out.message = "expected every queued file choice to be used, found " +
                      std::to_string(fake_.files.choices.size()) + " still queued";
    }
    if (!fake_.dialogs.queue.empty()) {
        out.passed = false;
        out.line = static_cast<int>(lines.size());
        out.message = "expected every queued answer to be used, found " + std::to_string(fake_.dialogs.queue.size()) +
                      " still queued";
    }
    return out;
}

// Finds the first word in the shared table and dispatches on its id. Each case checks its own word
// count and fails with the table's usage text.
void Scenario::command(const std::vector<std::string>& w) {
    const CommandSpec* known = findCommand(w[0]);
    if (!known) fail("unknown command " + quoted(w[0]));
    const std::string usage = known->usage;
    switch (known->id) {
        case Command::Repeat: {
            if (w.size() < 3) fail("usage: " + usage);
            int n = parseCount(w[1], "repeat");
            std::vector<std::string> rest(w.begin() + 2, w.end());
            // The remaining words run as one command, recursively, so "repeat 3 repeat 2 ..." runs
            // the inner command six times, and a count of 0 runs nothing.
            for (int i = 0; i < n; ++i) command(rest);
            return;
        }
        case Command::Monitors: return monitors(w);
        // The officials' devices (the screenshot tool has none).
        case Command::DevicePair:
        case Command::DeviceAct:
            if (w.size() < 2) fail("usage: " + usage);
            return device(w);
        case Command::OtherCopy:
            need(w, 1, usage);
            // Refused once a program exists, whether running or exited.
            if (running()) fail("\"other-copy\" must come before \"start\"");
            fake_.process.otherCopy = true;
            return;
        case Command::Start:
            need(w, 1, usage);
            // A program that has exited may be started again; one still running may not.
            if (running() && !running()->exited()) fail("the program has already started");
            return startRun();
        case Command::Crash:
            need(w, 1, usage);
            if (!running() || running()->exited()) fail("\"crash\" needs a running program");
            // Nothing runs and nothing more is written: the objects simply go.
            endRun();
            return;
        case Command::Answer:
            // run() fails the script if answers are still queued when it ends.
            if (w.size() == 2 && w[1] == "yes") return fake_.dialogs.answer(Answer::Yes);
            if (w.size() == 2 && w[1] == "no") return fake_.dialogs.answer(Answer::No);
            if (w.size() == 2 && w[1] == "ok") return fake_.dialogs.answer(Answer::Ok);
            if (w.size() == 2 && w[1] == "cancel") return fake_.dialogs.cancel();
            if (w.size() == 3 && w[1] == "input") return fake_.dialogs.reply(w[2]);
            // Any other shape of "answer" ends here. fail does not return, so control never falls
            // into the next case.
            fail("usage: " + usage);
        case Command::File:
            need(w, 3, usage);
            // A second "file" line for the same path replaces the text. startRun never clears
            // these files, so they survive a crash and restart.
            fake_.files.files[w[1]] = w[2];
            return;
        case Command::ChooseFile:
            need(w, 2, usage);
            // Each line queues one path; any paths still queued fail the script when it ends.
            fake_.files.choices.push_back(w[1]);
            return;
        case Command::Wait:
            need(w, 2, usage);
            // Called only so that the line fails at once when no program is running.
            program();
            return advance(parseCount(w[1], "wait"));
        case Command::Tick: {
            if (w.size() != 2 && w.size() != 3) fail("usage: " + usage);
            OneSecondTimer* t = program().timer(w[1]);
            if (!t) fail("unknown timer " + quoted(w[1]));
            // The timer is ticked directly n times, default 1, without moving the clock.
            int n = w.size() == 3 ? parseCount(w[2], "tick") : 1;
            for (int i = 0; i < n; ++i) program().tickNow(*t);
            return;
        }
        case Command::Expect: return check(w);
        case Command::Clear:
            need(w, 1, usage);
            // Resets the counts that expect checks compare, so a check can count only what happens
            // after this line. The sound log, sound files and kept files are left as they are.
            fake_.sounds.plays.clear();
            fake_.dialogs.messages = 0;
            fake_.dialogs.inputs = 0;
            return;
        case Command::Click:
        case Command::DblClick: {
            need(w, 2, usage);
            // Clicks the centre of the element's absolute rectangle. An element on an absent
            // window is skipped, but an unknown name still fails.
            Element* e = element(w[1], false);
            if (!e) return;
            Rect r = e->absoluteGeometry();
            return pointer(e->window(), r.left + r.width / 2, r.top + r.height / 2, known->id == Command::DblClick);
        }
        case Command::ClickAt:
        case Command::DblClickAt: {
            need(w, 4, usage);
            requireWindowName(w[1]);
            double x = 0, y = 0;
            if (!parseNumber(w[2], x) || !parseNumber(w[3], y)) fail("expected X and Y in twips");
            // X and Y are twips inside the window; an absent window makes the click do nothing.
            Window* win = program().existing(w[1]);
            if (!win) return;
            return pointer(*win, static_cast<float>(x), static_cast<float>(y), known->id == Command::DblClickAt);
        }
        case Command::Key:
        case Command::KeyDouble:
        case Command::KeyHeld: {
            // key-held takes a count: one first press, then N repeats, so a count of 3 gives four
            // presses.
            need(w, known->id == Command::KeyHeld ? 3 : 2, usage);
            auto chord = actions::parseChord(w[1]);
            if (!chord) fail("unknown key " + quoted(w[1]));
            // Fails when the program was never started; press() itself ignores an exited program.
            program();
            press(*chord, actions::Press::First);
            if (known->id == Command::KeyDouble) press(*chord, actions::Press::QuickSecond);
            if (known->id == Command::KeyHeld)
                for (int i = parseCount(w[2], "key-held"); i > 0; --i) press(*chord, actions::Press::Repeat);
            return;
        }
        case Command::Action: {
            need(w, 2, usage);
            const actions::Action* a = actions::findAction(w[1]);
            if (!a) fail("unknown action " + quoted(w[1]));
            actions::run(program(), *a);
            return;
        }
        case Command::Type:
        case Command::Pick: {
            const bool typed = known->id == Command::Type;
            need(w, 3, usage);
            Element* e = element(w[1], false);
            // type accepts text boxes and drop-downs, and pick accepts only drop-downs. A wrong
            // kind fails, but a target that is absent, hidden, invisible or disabled is skipped
            // without failing.
            if (typed && e && e->kind() != Kind::TextBox && e->kind() != Kind::ComboBox)
                fail(w[1] + " is a " + kindName(e->kind()) + ", not a text box or drop-down");
            if (!typed && e && e->kind() != Kind::ComboBox) fail(w[1] + " is not a drop-down");
            if (!e || !e->window().shown() || !e->effectivelyVisible() || !e->effectivelyEnabled()) return;
            if (typed) {
                // Focus moves to the box first; the whole text is then set at once, not character
                // by character.
                program().setFocus(e);
                return e->setText(w[2]);
            }
            // pick needs the exact text of an item in the list. The text is set with
            // setTextSilently and then a Click event is fired on the element.
            bool inList = false;
            for (const auto& item : e->list()) inList = inList || item == w[2];
            if (!inList)
                fail("expected " + quoted(w[2]) + " in the list of " + w[1] + ", found " + quoted(joinList(e->list())));
            e->setTextSilently(w[2]);
            return program().fire(*e, Event::Click);
        }
        case Command::Check:
        case Command::Select: {
            const bool box = known->id == Command::Check;
            if (box && (w.size() != 3 || (w[2] != "on" && w[2] != "off"))) fail("usage: " + usage);
            if (!box) need(w, 2, usage);
            Element* e = element(w[1], false);
            Kind want = box ? Kind::CheckBox : Kind::OptionButton;
            if (e && e->kind() != want) fail(w[1] + " is a " + kindName(e->kind()) + ", not a " + kindName(want));
            if (!e || !e->window().shown() || !e->effectivelyVisible() || !e->effectivelyEnabled()) return;
            // select always sets an option button to checked; check sets a box on or off.
            return e->setChecked(!box || w[2] == "on");
        }
        case Command::Leave: {
            need(w, 2, usage);
            Element* e = element(w[1], false);
            // Unlike type, pick, check and select, there is no shown, visible or enabled test
            // before leaving.
            if (e) program().leave(*e);
            return;
        }
        case Command::Close:
        case Command::Minimize:
        case Command::Restore: {
            need(w, 2, usage);
            requireWindowName(w[1]);
            Window* win = program().existing(w[1]);
            // close, minimize and restore do nothing to an absent or hidden window.
            if (!win || !win->shown()) return;
            if (known->id == Command::Close) return program().unload(w[1]);
            if (known->id == Command::Minimize) {
                // The state before minimizing is kept per window, so a maximized window is
                // restored maximized. A window with no record restores to Normal. The records are
                // cleared at each new run.
                if (win->state() != WindowState::Minimized) beforeMinimize_[w[1]] = win->state();
                return win->setState(WindowState::Minimized);
            }
            // Restoring a window that is not minimized does nothing.
            if (win->state() != WindowState::Minimized) return;
            auto it = beforeMinimize_.find(w[1]);
            return win->setState(it == beforeMinimize_.end() ? WindowState::Normal : it->second);
        }
    }
}

// The fixed first words are tried first. After them, a WHAT with one dot is a window property and
// one with more dots is an element property; a WHAT with no dot is an unknown check.
void Scenario::check(const std::vector<std::string>& w) {
    if (w.size() < 3) fail("usage: expect WHAT VALUE");
    const std::string& what = w[1];
    auto count = [&](int found, const char* name) {
        need(w, 3, "expect messages N");
        int want = parseCount(w[2], name);
        if (found != want) fail("expected " + std::to_string(want) + " " + name + ", found " + std::to_string(found));
    };
    // Both texts go through normalizeBreaks before comparing, so the way line breaks are written
    // does not matter.
    auto same = [&](const std::string& found, const char* name) {
        need(w, 3, "expect message TEXT");
        if (normalizeBreaks(found) != normalizeBreaks(w[2]))
            fail(std::string("expected ") + name + " " + quoted(w[2]) + ", found " + quoted(found));
    };
    if (what == "device") {
        need(w, 4, "expect device NAME TEXT");
        auto it = devices_.find(w[2]);
        const std::string found = it == devices_.end() ? "(no device)" : it->second.heard;
        if (found != w[3])
            fail("expected device " + w[2] + " to have heard " + quoted(w[3]) + ", found " + quoted(found));
        return;
    }
    if (what == "kept") {
        need(w, 4, "expect kept NAME TEXT");
        auto it = fake_.files.kept.find(w[2]);
        const std::string found = it == fake_.files.kept.end() ? "(no file)" : it->second;
        if (normalizeBreaks(found) != normalizeBreaks(w[3]))
            fail("expected kept file " + w[2] + " " + quoted(w[3]) + ", found " + quoted(found));
        return;
    }
    if (what == "var") {
        need(w, 4, "expect var NAME VALUE");
        auto v = program().variableText(w[2]);
        if (!v) fail("unknown variable " + quoted(w[2]));
        if (normalizeBreaks(*v) != normalizeBreaks(w[3]))
            fail("expected " + w[2] + " " + quoted(w[3]) + ", found " + quoted(*v));
        return;
    }
    if (what == "timer") {
        need(w, 4, "expect timer NAME on|off");
        OneSecondTimer* t = program().timer(w[2]);
        if (!t) fail("unknown timer " + quoted(w[2]));
        if (w[3] != "on" && w[3] != "off") fail("expected on or off, found " + quoted(w[3]));
        bool want = w[3] == "on";
        if (t->enabled() != want) fail("expected " + w[2] + " " + w[3] + ", found " + (t->enabled() ? "on" : "off"));
        return;
    }
    if (what == "played") {
        need(w, 4, "expect played FILE N");
        int want = parseCount(w[3], "plays");
        int found = fake_.sounds.played(w[2]);
        if (found != want)
            fail("expected " + w[2] + " played " + std::to_string(want) + " times, found " + std::to_string(found));
        return;
    }
    if (what == "messages") return count(fake_.dialogs.messages, "message boxes");
    if (what == "inputs") return count(fake_.dialogs.inputs, "input boxes");
    // Before any message box has been counted, the expected text is compared with the empty
    // string.
    if (what == "message") return same(fake_.dialogs.messages ? fake_.dialogs.lastText : "", "message");
    if (what == "title") return same(fake_.dialogs.messages ? fake_.dialogs.lastTitle : "", "title");
    if (what == "input") return same(fake_.dialogs.inputs ? fake_.dialogs.lastPrompt : "", "input prompt");
    if (what == "exited") {
        need(w, 3, "expect exited yes|no");
        bool want = parseYesNo(w[2]);
        // A program never started, or gone after a crash, counts as not exited.
        bool found = running() && running()->exited();
        if (found != want) fail(std::string("expected exited ") + w[2] + ", found " + (found ? "yes" : "no"));
        return;
    }
    if (what == "focus") {
        need(w, 3, "expect focus W.E");
        // The element's window must be loaded. With no element focused the check fails whichever
        // element is named.
        Element* e = element(w[2], true);
        Element* f = program().focus();
        if (f != e)
            fail("expected the focus on " + w[2] + ", found " +
                 (f ? f->window().name() + "." + f->name() : std::string("no element")));
        return;
    }
    need(w, 3, "expect W.E.PROP VALUE");
    auto dot = what.find('.');
    if (dot == std::string::npos) fail("unknown check " + quoted(what));
    std::string first = what.substr(0, dot), rest = what.substr(dot + 1);
    // "main.width" goes to checkWindow and "main.ok.text" to checkElement.
    if (rest.find('.') == std::string::npos) return checkWindow(first, rest, w[2]);
    checkElement(what, w[2]);
}

// "state" can be read on an absent window, as "absent"; windowstate and the geometry properties
// fail on one.
void Scenario::checkWindow(const std::string& wn, const std::string& prop, const std::string& value) {
    requireWindowName(wn);
    Window* win = program().existing(wn);
    std::string found;
    if (prop == "state") {
        found = presenceText(win);
    } else if (prop == "windowstate" || prop == "left" || prop == "top" || prop == "width" || prop == "height") {
        if (!win) fail("window " + wn + " is absent, so its " + prop + " cannot be read");
        if (prop == "windowstate")
            found = stateText(win->state());
        else if (prop == "left")
            found = whole(win->left());
        else if (prop == "top")
            found = whole(win->top());
        else if (prop == "width")
            found = whole(win->width());
        else
            found = whole(win->height());
    } else {
        fail("unknown window property " + quoted(prop));
    }
    if (found != value) fail("expected " + wn + "." + prop + " " + quoted(value) + ", found " + quoted(found));
}

void Scenario::checkElement(const std::string& target, const std::string& value) {
    // The property is the part after the last dot, and the element path is everything before it.
    auto last = target.rfind('.');
    std::string prop = target.substr(last + 1);
    Element* e = element(target.substr(0, last), true);
    std::string found;
    auto yesNo = [](bool b) { return std::string(b ? "yes" : "no"); };
    if (prop == "text") {
        // The comparison ignores how line breaks are written, but a mismatch reports the raw text.
        if (normalizeBreaks(e->text()) == normalizeBreaks(value)) return;
        found = e->text();
    } else if (prop == "visible") {
        found = yesNo(e->visible());
    } else if (prop == "enabled") {
        found = yesNo(e->enabled());
    } else if (prop == "checked") {
        found = yesNo(e->checked());
    } else if (prop == "color" || prop == "border") {
        Rgb want = 0;
        if (!parseColor(value, want)) fail("expected a colour #RRGGBB, found " + quoted(value));
        Rgb have = prop == "color" ? e->color() : e->border();
        if (have == want) return;
        fail("expected " + target + " " + value + ", found " + colorText(have));
    } else if (prop == "left" || prop == "top" || prop == "width" || prop == "height") {
        const Rect& r = e->geometry();
        // Uses the element's own geometry(), not the absolute rectangle that clicks aim at.
        float v = prop == "left" ? r.left : prop == "top" ? r.top : prop == "width" ? r.width : r.height;
        found = whole(v);
    } else if (prop == "fontsize") {
        double want = 0;
        if (!parseNumber(value, want)) fail("expected a size in points, found " + quoted(value));
        // The size matches within 0.005 points. On a mismatch it is reported rounded to
        // hundredths, so 8.256 is shown as 8.26.
        if (std::fabs(e->font().size - want) < 0.005) return;
        found = numberText(std::round(e->font().size * 100) / 100);
    } else if (prop == "tooltip") {
        found = e->tooltip();
    } else if (prop == "align") {
        found = alignText(e->align());
    } else if (prop == "list") {
        found = joinList(e->list());
    } else {
        fail("unknown property " + quoted(prop));
    }
    if (found != value) fail("expected " + target + " " + quoted(value) + ", found " + quoted(found));
}

// Prints variables, timers and window states in the words that "expect" lines use, followed by one
// summary line per element.
void Scenario::dump(std::ostream& out) const {
    if (!running()) {
        out << "  (not started)\n";
        return;
    }
    const Program& p = *running();
    for (const std::string& n : Variables::variableNames())
        out << "  var " << n << " " << quoted(*p.variableText(n)) << "\n";
    // All 32 tablaseries entries are printed, whether set or not.
    for (int i = 0; i < 32; ++i)
        out << "  var tablaseries(" << i << ") " << quoted(p.tablaseries[static_cast<std::size_t>(i)]) << "\n";
    out << "  timer Timer1 " << (p.timer1.enabled() ? "on" : "off") << "\n";
    out << "  timer Timer2 " << (p.timer2.enabled() ? "on" : "off") << "\n";
    out << "  timer Timer3 " << (p.timer3.enabled() ? "on" : "off") << "\n";
    for (const std::string& wn : p.windowNames()) {
        Window* w = p.existing(wn);
        out << "  " << wn << ".state " << presenceText(w);
        if (!w) {
            out << "\n";
            continue;
        }
        out << " " << stateText(w->state()) << " " << whole(w->left()) << "," << whole(w->top()) << " "
            << whole(w->width()) << "x" << whole(w->height()) << "\n";
        for (const auto& e : w->elements()) {
            const Rect& r = e->geometry();
            out << "  " << wn << "." << e->name() << " " << quoted(e->text()) << " " << colorText(e->color())
                << (e->visible() ? " shown" : " hidden") << (e->enabled() ? "" : " disabled")
                << (e->checked() ? " checked" : "") << " " << whole(r.left) << "," << whole(r.top) << " "
                << whole(r.width) << "x" << whole(r.height) << "\n";
        }
    }
}

// "--dump" after a file name prints that file's scenario state after its result line. The result
// is 1 if any file failed and 0 otherwise.
int runFiles(const std::vector<std::string>& args, std::ostream& out) {
    int passed = 0, failed = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& file = args[i];
        if (file == "--dump") continue;
        bool dump = i + 1 < args.size() && args[i + 1] == "--dump";
        std::ifstream in(file, std::ios::binary);
        Outcome o;
        Scenario s;
        if (!in) {
            o = {false, 0, "cannot read the file"};
        } else {
            std::vector<std::string> lines;
            // The file is read in binary mode and split by hand at \n, \r\n or a lone \r, so
            // scripts with any line endings give the same lines. Empty lines are kept, so reported
            // line numbers match the file, and a last line without a break is kept as well.
            std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string cur;
            for (std::size_t k = 0; k < all.size(); ++k) {
                char ch = all[k];
                if (ch == '\n' || ch == '\r') {
                    lines.push_back(cur);
                    cur.clear();
                    if (ch == '\r' && k + 1 < all.size() && all[k + 1] == '\n') ++k;
                } else {
                    cur += ch;
                }
            }
            if (!cur.empty()) lines.push_back(cur);
            o = s.run(lines);
        }
        if (o.passed) {
            ++passed;
            out << "PASS " << file << "\n";
        } else {
            ++failed;
            out << "FAIL " << file << ":" << o.line << ": " << o.message << "\n";
        }
        if (dump) s.dump(out);
    }
    out << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace tabrino::script
