/*
 * Plays random matches against the fake platform and stops at the first broken invariant. One
 * seeded mt19937_64 drives everything: the screen layout and settings of each new match, each
 * operator action, and every dialog answer, so a seed replays the same run. A Session owns one
 * match; run creates a new Session when the previous match exits or uses up its allotted actions,
 * and checks the invariants after each action. Coverage, shared by all sessions, gathers the
 * elements and access keys reached and each window's element count.
 */
#include "soak.h"
#include "assembly/assembly.h"

#include <cctype>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "app/program.h"
#include "invariants.h"
#include "platform/fake/fakes.h"

namespace tabrino::soak {

// Element names are united per window and keys are united. A window's size is taken from o,
// replacing any earlier value.
void Coverage::merge(const Coverage& o) {
    for (const auto& [w, names] : o.elements) elements[w].insert(names.begin(), names.end());
    for (const auto& [w, n] : o.sizes) sizes[w] = n;
    keys.insert(o.keys.begin(), o.keys.end());
}

namespace {

// Answers every question at random, as a hurried operator would.
class RandomDialogs : public Dialogs {
public:
    explicit RandomDialogs(std::mt19937_64& rng) : rng_(rng) {}
    // A box with only an OK button gets Ok. Any other box gets Yes or No with even odds.
    Answer message(const std::string&, const std::string&, Buttons b, Icon) override {
        if (b == Buttons::Ok) return Answer::Ok;
        return rng_() % 2 ? Answer::Yes : Answer::No;
    }
    // One answer in ten is a run of 500 to 699 'w' characters. The rest come from the list, which
    // includes empty, blank, multi-line and numeric names.
    std::string input(const std::string&, const std::string&, const std::string&) override {
        static const char* const names[] = {"",   "ñandú fc", "Club Atlético", "⚽ equipo", "a", "   ", "x\ny",
                                            "12", "-3"};
        if (rng_() % 10 == 0) return std::string(500 + rng_() % 200, 'w');
        return names[rng_() % (sizeof names / sizeof *names)];
    }

private:
    // Held by reference to the run's generator, so dialog answers take their turn in the same
    // sequence and the seed still fixes the whole run.
    std::mt19937_64& rng_;
};

// Texts typed into fields: plain and zero-padded numbers, negatives, out-of-range values, texts
// with a number only at the front ("12a"), exponent notation, series names and accented letters.
const char* const kTexts[] = {"",
                              "0",
                              "5",
                              "05",
                              "12",
                              "30",
                              "31",
                              "-5",
                              "100",
                              "12a",
                              "abc",
                              "1e3",
                              "99",
                              "Adulta",
                              "Adulta Honor",
                              "Alargue",
                              "Serie que jugara?",
                              "ÁÉÍ ñ"};

// The access key of a caption: the letter after a single "&", upper case.
char accessKey(const std::string& caption) {
    // The loop stops before the last character, because a trailing "&" has no letter after it.
    // "&&" stands for a literal ampersand and is stepped over, so "A&&B" gives 0 and "&&&x" gives
    // 'X'.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    // Zero means the caption has no access key; pressKey relies on that as false.
    return 0;
}

// One match. The members are built in declaration order, so rng exists before dialogs takes it,
// and the Program is made in the constructor only after the screens have been set up.
struct Session {
    std::mt19937_64& rng;
    Coverage& coverage;
    FakeServices fake;
    RandomDialogs dialogs{rng};
    std::unique_ptr<Program> p;
    std::string lastAction;  // for the failure report
    bool mirrorMayLag = false;
    // An operator who mostly keeps the clock running, so that matches go
    // through every period, extra time and the shoot-out.
    bool playsThrough = false;

    Session(std::mt19937_64& r, Coverage& c) : rng(r), coverage(c) {
        // The session's RandomDialogs are handed in in place of the fake dialogs; the other
        // services are the fakes.
        Services s{dialogs, fake.sounds, fake.monitors, fake.process, fake.clock};
        // Layout 0 is a single screen, 1 adds a second screen, 2 adds a third, and 3 gives the
        // second screen a larger rectangle.
        int layout = static_cast<int>(rng() % 4);
        if (layout >= 1) fake.monitors.monitors.push_back({{1280, 0, 2560, 720}, false});
        if (layout == 2) fake.monitors.monitors.push_back({{2560, 0, 3840, 720}, false});
        if (layout == 3) fake.monitors.monitors[1].rect = {1280, 0, 3200, 1080};
        p = std::make_unique<Program>(s, matchBlueprint());
        p->setStrict(true);
        p->start();
        // A third of the matches, and every played-through one, are played
        // with a shoot-out on a draw, chosen in the settings first, so the
        // shoot-out boards get soaked.
        playsThrough = rng() % 4 == 0;
        if ((playsThrough || rng() % 3 == 0) && !p->exited()) {
            clickCentre(p->form1(), "config");
            // If the settings window did not open, the match simply goes on with its default
            // settings.
            if (Window* settings = p->existing("configuracion")) {
                (*settings)["Option3"].setChecked(true);
                // and, where there is a second screen, half of them with the mirror
                if (fake.monitors.monitors.size() > 1 && rng() % 2) (*settings)["Check3"].setChecked(true);
                // The settings window is closed again, so the random actions start from the
                // operator window alone.
                p->unload("configuracion");
            }
        }
    }

    void clickCentre(Window& w, const char* name) {
        const Rect r = w[name].absoluteGeometry();
        p->clickAt(w, r.left + r.width / 2, r.top + r.height / 2);
    }

    // n must be at least 1, since the value is taken modulo n. Every caller first rules out an
    // empty choice.
    std::size_t pick(std::size_t n) { return static_cast<std::size_t>(rng() % n); }

    // The fake clock is moved forward and then every timer that has come due runs, just as a real
    // wait would let them run.
    void advance(int ms) {
        lastAction = "time +" + std::to_string(ms) + " ms";
        fake.clock.now += ms;
        p->runDueTimers();
    }

    void reached(Window& w, const Element& e) {
        coverage.elements[w.name()].insert(e.name());
        // The window's element count is recorded so that the names reached can be set against all
        // the names the window has.
        coverage.sizes[w.name()] = w.elements().size();
    }

    // An access key of a shown window, as the keyboard gives it: the
    // program itself ignores it on a hidden or disabled control.
    void pressKey(const std::vector<Window*>& shown) {
        std::vector<std::pair<Window*, Element*>> keyed;
        for (Window* w : shown)
            for (const auto& e : w->elements())
                if (e->kind() != Kind::Label && accessKey(e->text())) keyed.emplace_back(w, e.get());
        if (keyed.empty()) return;
        auto [w, e] = keyed[pick(keyed.size())];
        coverage.keys.insert(w->name() + " Alt+" + accessKey(e->text()));
        reached(*w, *e);
        lastAction = w->name() + " Alt+" + accessKey(e->text());
        p->press(*e);
    }

    // In a played-through match, six actions in ten go to the clock: a running clock advances 20
    // to 80 seconds, and a stopped one is started by clicking "a". Otherwise, out of 100: 12 are
    // short waits of 0.2 to 3.2 seconds, 2 are long waits of 30 to 330 seconds, 3 are access keys,
    // 2 are closes, 2 are state changes, and 79 act on a random element.
    void act() {
        mirrorMayLag = false;
        std::vector<Window*> shown;
        for (Window* w : p->windows())
            if (w->shown()) shown.push_back(w);
        if (playsThrough && rng() % 10 < 6) {
            if (p->timer1.enabled()) return advance(static_cast<int>(20000 + rng() % 60000));
            lastAction = "start the clock";
            return clickCentre(p->form1(), "a");
        }
        int what = static_cast<int>(rng() % 100);
        if (what < 12) return advance(static_cast<int>(200 + rng() % 3000));
        if (what < 14) return advance(static_cast<int>(30000 + rng() % 300000));
        if (what < 17) return pressKey(shown);
        if (shown.empty()) return;
        Window& w = *shown[pick(shown.size())];
        if (what < 19) {
            lastAction = "close " + w.name();
            // The close box of a framed window; the operator window's ends the program.
            if (w.design().framed && (w.name() != "Form1" || rng() % 20 == 0)) p->unload(w.name());
            return;
        }
        if (what < 21) {
            lastAction = "state of " + w.name();
            static const WindowState states[] = {WindowState::Minimized, WindowState::Maximized, WindowState::Normal};
            if (w.design().framed) w.setState(states[pick(3)]);
            return;
        }
        if (w.elements().empty()) return;
        Element& e = *w.elements()[pick(w.elements().size())];
        // Keep the program alive most of the time: the exit picture ends it.
        if (e.name() == "apagar" && w.name() == "Form1" && rng() % 20) return;
        reached(w, e);
        lastAction = w.name() + "." + e.name();
        Rect r = e.absoluteGeometry();
        // A random point inside the element, between 0% and 99% of its width and height, is
        // chosen, not always the centre.
        float x = r.left + r.width * static_cast<float>(rng() % 100) / 100.0f;
        float y = r.top + r.height * static_cast<float>(rng() % 100) / 100.0f;
        // Typing and list picks need a usable element. Clicks are sent either way, because clickAt
        // routes by position.
        bool usable = e.effectivelyVisible() && e.effectivelyEnabled();
        // The seven outcomes weigh clicks at 2, double clicks at 2, typing at 1, a list or check
        // change at 1, and a focus leave (or, for anything but a text box, a click) at 1.
        switch (rng() % 7) {
            case 0:
            case 1: return p->clickAt(w, x, y);
            case 2:
            case 3: return p->dblClickAt(w, x, y);
            case 4:
                if (usable && (e.kind() == Kind::TextBox || e.kind() == Kind::ComboBox)) {
                    p->setFocus(&e);
                    // Only text typed into Form1's "tramos" field leaves the mirror for its next
                    // refresh.
                    mirrorMayLag = w.name() == "Form1" && e.name() == "tramos";
                    return e.setText(kTexts[pick(sizeof kTexts / sizeof *kTexts)]);
                }
                return;
            case 5:
                if (usable && e.kind() == Kind::ComboBox && !e.list().empty()) {
                    // The list text is set without events and then a Click is fired, as a pick
                    // from the list gives.
                    e.setTextSilently(e.list()[pick(e.list().size())]);
                    return p->fire(e, Event::Click);
                }
                if (usable && e.kind() == Kind::CheckBox) return e.setChecked(!e.checked());
                if (usable && e.kind() == Kind::OptionButton) return e.setChecked(true);
                return;
            default:
                if (e.kind() == Kind::TextBox) return p->leave(e);
                return p->clickAt(w, x, y);
        }
    }
};

}  // namespace

// Runs up to `actions` actions across as many matches as needed and stops at the first one that
// breaks an invariant or throws.
Result run(std::uint64_t seed, std::uint64_t actions, std::uint64_t actionsPerMatch) {
    Result res;
    std::mt19937_64 rng(seed);
    std::unique_ptr<Session> s;
    std::uint64_t inMatch = 0;
    for (std::uint64_t i = 0; i < actions; ++i) {
        // A new match starts when there is none yet, when the program has exited, or after
        // actionsPerMatch actions.
        if (!s || s->p->exited() || inMatch >= actionsPerMatch) {
            s = std::make_unique<Session>(rng, res.coverage);
            inMatch = 0;
            ++res.matches;
        }
        std::string what;
        try {
            s->act();
            what = broken(*s->p, s->mirrorMayLag);
        } catch (const std::exception& e) {
            what = std::string("exception: ") + e.what();
        }
        ++inMatch;
        // The failing action is counted too, so res.actions equals i + 1 when the run stops early.
        ++res.actions;
        if (!what.empty()) {
            std::ostringstream m;
            // The report gives what is needed to replay the failure: the seed, the action index
            // across the whole run, and the last action taken.
            m << "seed " << seed << ", action " << i << " (" << s->lastAction << "): " << what;
            res.ok = false;
            res.failure = m.str();
            return res;
        }
    }
    return res;
}

}  // namespace tabrino::soak
