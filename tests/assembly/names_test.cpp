// Handlers and stacking lists are wired by name: a name that matches
// nothing must stop a test run at once instead of waiting for a click that
// never comes; in the real program it is reported and the match goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/program.h"
#include "assembly/assembly.h"
#include "assembly/window_catalog.h"
#include "events/team_side.h"
#include "platform/fake/fakes.h"
#include "script/drive.h"
#include "shootout/shots.h"

namespace tabrino {
namespace {

// Strict mode is set before start, so each registration is checked against the design as it is
// made.
struct Names : ::testing::Test {
    FakeServices fake;
    Program p{fake.services(), matchBlueprint()};
    void SetUp() override { p.setStrict(true); }
};

// Each case names a window, element, event or timer that the design lacks. A strict run must throw
// a logic_error whose message contains that name, for example "clonminuto.finmiuto" when the
// element belongs to another window.
TEST_F(Names, MisspeltRegistrationsStopAStrictRun) {
    struct Case {
        const char* what;
        std::function<void(Program&)> registration;
        const char* named;
    } cases[] = {
        {"element", [](Program& q) { q.on("Form1", "gollocla", Event::Click, [] {}); }, "Form1.gollocla"},
        {"window", [](Program& q) { q.on("Form", "gollocal", Event::Click, [] {}); }, "Form"},
        {"window event", [](Program& q) { q.onWindow("minutos", WindowEvent::Load, [] {}); }, "minutos"},
        {"timer", [](Program& q) { q.onTimer("Timer4", [] {}); }, "Timer4"},
        {"handler name", [](Program& q) { q.handle("Form1", "tiempolocal_DblClik", [] {}); }, "tiempolocal_DblClik"},
        {"element of another window", [](Program& q) { q.handle("clonminuto", "finmiuto_Click", [] {}); },
         "clonminuto.finmiuto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.registration(p);
            // The registration is reached only if no exception was thrown, and that counts as a
            // failure.
            ADD_FAILURE() << "accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// A name such as "gollocal_DblClick" is split at the underscore into element and event. The double
// click from clickCentre must therefore reach each handler exactly once.
TEST_F(Names, HandlerNamesRegisterTheirElementAndEvent) {
    p.start();
    int clicks = 0, doubles = 0;
    p.handle("Form1", "gollocal_Click", [&] { ++clicks; });
    p.handle("Form1", "gollocal_DblClick", [&] { ++doubles; });
    clickCentre(p, p.form1(), "gollocal", true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
}

// Every window in the catalog must have a design whose own name matches the catalog name and which
// has no design faults.
TEST(DesignNames, EveryWindowOfTheProgramIsSound) {
    for (const std::string& name : catalogWindowNames()) {
        SCOPED_TRACE(name);
        const WindowDesign* d = designFor(name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->name, name);
        EXPECT_EQ(designFaults(*d), std::vector<std::string>{});
    }
}

// Four faults are expected: the duplicate "fin", "finmiuto" in the stacking list, "Check2" in the
// control list, and the absent container "Frame1". Each fault is found by a substring of its
// message, not by its position in the list.
TEST(DesignNames, ListsNamingMissingElementsAreFaults) {
    WindowDesign d;
    d.name = "prueba";
    d.elements.resize(3);
    d.elements[0].name = "fin";
    d.elements[1].name = "fin";
    d.elements[2].name = "Check1";
    d.elements[2].container = "Frame1";
    d.frontToBack = {"fin", "finmiuto"};
    d.controlsFrontToBack = {"Check2"};
    const std::vector<std::string> faults = designFaults(d);
    ASSERT_EQ(faults.size(), 4u);
    for (const char* named : {"two elements named fin", "finmiuto", "Check2", "Frame1"}) {
        bool found = false;
        for (const std::string& f : faults) found = found || f.find(named) != std::string::npos;
        EXPECT_TRUE(found) << named;
    }
}

// The report, the feed and the painter take element and variable names from
// the side table and the shot table: a name misspelt there is caught here,
// naming it, before any of them shows a wrong board.
TEST(DesignNames, TheSideAndShotTablesNameWhatExists) {
    // Linear search of the window's design for an element with that exact name.
    auto has = [](const char* window, const char* element) {
        for (const ElementDesign& e : designFor(window)->elements)
            if (e.name == element) return true;
        return false;
    };
    // The pairs are collected first and checked together at the end, so every misspelt name is
    // reported with its window.
    std::vector<std::pair<const char*, const char*>> named;
    for (const TeamSide* t : teamSides()) {
        for (const char* e : {t->score, t->plusButton, t->minusButton, t->name, t->fouls, t->foulTitle, t->freeHits,
                              t->freeHitTitle, t->blueCard.icon, t->blueCard.counter, t->redCard.icon,
                              t->redCard.counter, t->timeout.count, t->timeout.caption, t->timeout.marker})
            named.emplace_back("Form1", e);
        for (const SuspensionSlot& slot : t->slots)
            for (const char* e : {slot.picture, slot.minutes, slot.colon, slot.seconds}) named.emplace_back("Form1", e);
        // A side's shoot-out count and name must exist on both the operator's shoot-out board and
        // its mirror.
        for (const char* board : {"penales", "clonpenales"}) {
            named.emplace_back(board, t->shootout.count);
            named.emplace_back(board, t->shootout.name);
        }
        // Each variable the side table points at must be one that Variables can give a name for.
        EXPECT_NE(Variables::nameOf(t->suspended), "");
        EXPECT_NE(Variables::nameOf(t->shootout.goals), "");
        for (const SuspensionSlot& slot : t->slots) {
            EXPECT_NE(Variables::nameOf(slot.state), "");
            EXPECT_NE(Variables::nameOf(slot.clockFlag), "");
        }
    }
    // A shot's mark must be on both boards, but its goal, miss and blank buttons only on the
    // operator's board.
    for (const PenaltyShot& shot : kShots) {
        named.emplace_back("penales", shot.mark);
        named.emplace_back("clonpenales", shot.mark);
        for (const ShotButton* b : {&shot.goal, &shot.miss, &shot.blank}) named.emplace_back("penales", b->name);
    }
    for (const auto& [window, element] : named) EXPECT_TRUE(has(window, element)) << window << "." << element;
}

// Outside strict mode a handler that fails is written to the standard error
// output with where it ran, and the match goes on.
TEST(HandlerFailure, IsReportedAndTheMatchGoesOn) {
    // No setStrict here, so a throwing handler is caught and reported instead of ending the test.
    FakeServices fake;
    Program p{fake.services(), matchBlueprint()};
    p.start();
    p.on("Form1", "gollocal", Event::Click, [] { throw std::runtime_error("sin marcador"); });
    ::testing::internal::CaptureStderr();
    clickCentre(p, p.form1(), "gollocal");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The report names the window, the element and the event, as in "Form1.gollocal Click",
    // together with the exception's message.
    EXPECT_NE(err.find("Form1.gollocal Click"), std::string::npos) << err;
    EXPECT_NE(err.find("sin marcador"), std::string::npos) << err;
    // A later click on another element must still be routed and counted, which shows the failure
    // left the routing working.
    clickCentre(p, p.form1(), "golvisita");
    EXPECT_EQ(p.form1()["golvisita"].text(), "1");
    EXPECT_FALSE(p.exited());
}

}  // namespace
}  // namespace tabrino
