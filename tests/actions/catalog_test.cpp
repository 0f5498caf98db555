// The catalogue names every pointer action of the operator window once, and
// each action does exactly what the pointer does on its element.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "actions/catalog.h"
#include "actions/key_map.h"
#include "actions/quiet_spot.h"
#include "assembly/window_catalog.h"
#include "script/scenario.h"
#include "support/started_program.h"

namespace tabrino::actions {
namespace {

// Elements whose click runs the same handler as another element's: the
// action is named once, on the first.
const std::map<std::pair<std::string, Event>, std::pair<std::string, Event>> kSameAs = {
    {{"Command5", Event::Click}, {"gollocal", Event::Click}},
    {{"Command7", Event::Click}, {"golvisita", Event::Click}},
    {{"Label6", Event::Click}, {"a", Event::Click}},
    {{"b", Event::Click}, {"a", Event::Click}},
    // Before the match a click opens the settings; a double click always does.
    {{"config", Event::Click}, {"config", Event::DblClick}},
    // Opening the drop-down to pick a series: typing or picking, no action.
    {{"tramos", Event::Click}, {"tramos", Event::Change}},
};

Event eventOf(Gesture g) { return g == Gesture::DblClick ? Event::DblClick : Event::Click; }

TEST(Catalog, NamesEveryClickAndDoubleClickOfTheOperatorWindowOnce) {
    test::StartedProgram s;
    std::set<std::pair<std::string, Event>> named;
    std::set<std::string> ids;
    for (const Action& a : catalog()) {
        EXPECT_TRUE(ids.insert(a.id).second) << a.id << " named twice";
        EXPECT_STRNE(a.label, "") << a.id;
        EXPECT_EQ(findAction(a.id), &a);
        if (a.gesture == Gesture::Shell) continue;
        ASSERT_NE(s.f->find(a.element), nullptr) << a.id << " names no element";
        const auto key = std::make_pair(std::string(a.element), eventOf(a.gesture));
        EXPECT_TRUE(named.insert(key).second) << a.element << " reached by two actions";
    }
    for (const auto& e : s.f->elements())
        for (Event ev : {Event::Click, Event::DblClick}) {
            if (!s.p.handles("Form1", e->name(), ev)) continue;
            // A number of an entry's list names the player as the typed number does.
            std::string name = e->name();
            if (name.starts_with("playerPick"))
                name = "playerOk" + std::string(name.find("Local") != std::string::npos ? "Local" : "Visita");
            auto same = kSameAs.find({name, ev});
            const auto key = same == kSameAs.end() ? std::make_pair(name, ev) : same->second;
            EXPECT_TRUE(named.count(key) || key.second == Event::Change)
                << "no action for " << e->name() << (ev == Event::Click ? " click" : " double click");
        }
    EXPECT_EQ(findAction("no_such_action"), nullptr);
}

// The match record, each entry's changes in one order (the record lists
// them as they were met, which need not be the same order twice), without
// the entry's checksum that follows that order, nor the empty texts of a
// window's first entry that change nothing.
std::string recordLines(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string line, out;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() < 6) {
            out += "record " + line + "\n";
            continue;
        }
        std::string head;
        for (std::size_t i = 1; i < 6; ++i) head += f[i] + " ";
        std::vector<std::string> changes;
        for (std::size_t i = 6; i + 2 < f.size(); i += 3)
            if (f[i + 1] != f[i + 2]) changes.push_back(f[i] + "=" + f[i + 1] + ">" + f[i + 2]);
        std::sort(changes.begin(), changes.end());
        out += "record " + head;
        for (const auto& c : changes) out += c + " ";
        out += "\n";
    }
    return out;
}

// The program after the same lines, as the runner sees it: how the file
// ended, the whole state, the sounds, the questions and the match record.
std::string runLines(std::vector<std::string> lines) {
    script::Scenario s;
    auto out = s.run(lines);
    std::ostringstream dump;
    dump << (out.passed ? "passed" : "failed: " + out.message) << "\n";
    s.dump(dump);
    for (const auto& play : s.sounds().log) dump << "played " << play << "\n";
    dump << "messages " << s.dialogs().messages << " inputs " << s.dialogs().inputs << "\n";
    dump << recordLines(s.storage().bytes);
    return dump.str();
}

// Match states in which every action is tried: its element shown or hidden,
// enabled or disabled, the clock running or stopped, a time-out requested.
const std::vector<std::pair<const char*, std::vector<std::string>>> kStates = {
    {"fresh", {"start"}},
    {"clock running", {"start", "repeat 10 click Form1.Command1", "click Form1.a", "wait 3"}},
    {"cards given, clock stopped",
     {"start", "repeat 10 click Form1.Command1", "click Form1.a", "click Form1.a", "click Form1.Image4",
      "click Form1.Image5", "click Form1.Image6", "repeat 9 click Form1.faltalocal"}},
    {"time-outs requested",
     {"start", "repeat 5 click Form1.Command1", "click Form1.a", "wait 1", "dblclick Form1.tiempovisita",
      "dblclick Form1.tiempolocal"}},
    {"after a free hit and a goal, clock running",
     {"start", "repeat 10 click Form1.Command1", "click Form1.a", "repeat 10 click Form1.faltavisita",
      "click Form1.gollocal", "click Form1.a", "wait 2"}},
};

// Empty when equal, else the first line that differs in each.
std::string difference(const std::string& found, const std::string& wanted) {
    std::istringstream a(found), b(wanted);
    std::string la, lb;
    while (true) {
        const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "";
        if (la != lb || ha != hb) return "found  " + la.substr(0, 300) + "\nwanted " + lb.substr(0, 300);
    }
}

TEST(Catalog, EachActionAndItsDefaultKeyDoWhatThePointerDoes) {
    const KeyMap keys = KeyMap::defaults();
    for (const auto& [state, prelude] : kStates)
        for (const Action& a : catalog()) {
            if (a.gesture != Gesture::Click && a.gesture != Gesture::DblClick) continue;
            SCOPED_TRACE(std::string(state) + ": " + a.id);
            auto with = [&prelude](const std::string& line) {
                auto lines = prelude;
                lines.push_back(line);
                return runLines(lines);
            };
            const std::string pointer =
                with(std::string(a.gesture == Gesture::DblClick ? "dblclick" : "click") + " Form1." + a.element);
            EXPECT_EQ(difference(with(std::string("action ") + a.id), pointer), "");
            if (auto key = keys.keyFor(a.id)) {
                EXPECT_EQ(difference(with("key " + key->text()), pointer), "");
            }
        }
}

TEST(QuietSpot, TheNoteFindsABandThatHidesNothingShownOrShownLater) {
    test::StartedProgram s;
    const Window& f = *s.f;
    const auto spot = quietSpot(f, f.width() * 0.40f, f.height() * 0.027f);
    ASSERT_TRUE(spot);
    EXPECT_GE(spot->left, 0);
    EXPECT_GE(spot->top, 0);
    EXPECT_LE(spot->left + spot->width, f.width());
    EXPECT_LE(spot->top + spot->height, f.height());
    for (const auto& e : f.elements()) {
        const Rect r = e->absoluteGeometry();
        const bool apart = spot->left >= r.left + r.width || r.left >= spot->left + spot->width ||
                           spot->top >= r.top + r.height || r.top >= spot->top + spot->height;
        EXPECT_TRUE(apart || r.width <= 0 || r.height <= 0) << "over " << e->name();
    }
    // Nowhere for a box as large as the board.
    EXPECT_FALSE(quietSpot(f, f.width() / 2, f.height() / 2));
}

}  // namespace
}  // namespace tabrino::actions
