// The real program on a real X server (Xorg's dummy driver, one 1280 x 720
// screen), as the operator meets it: started over an empty lock file left
// where the lock lives, then driven with xdotool's mouse clicks and key
// presses. A double click whose question box took the release must not eat
// the next click; ten quick clicks on the foul count are ten fouls. What
// the program holds is read from its own match record.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <string>

#include "desktop.h"

using namespace tabrino::test;

namespace {

class ClicksX11 : public ::testing::Test {
protected:
    void SetUp() override {
        // A lock file of zero bytes in the lock's folder: what a crash or a
        // full disk can leave behind.
        QFile lock(program_.folder("run") + QStringLiteral("/tabrino-de-hockey.lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.close();
        ASSERT_EQ(QFileInfo(lock).size(), 0);
        ASSERT_TRUE(program_.start());
    }
    void TearDown() override { program_.keepFilesIfFailed(HasFailure()); }

    bool reads(const char* field, const char* text) { return program_.recorded(field) == text; }

    RealProgram program_{QStringLiteral(TABRINO_PROGRAM)};
};

}  // namespace

TEST_F(ClicksX11, EveryClickCountsUnderRealX) {
    // The empty lock did not stop the start: the board comes up (after the
    // box saying there is no sound here, answered with Return).
    const QString board = program_.board();
    ASSERT_TRUE(program_.running()) << "the program stopped at start over the empty lock";
    ASSERT_FALSE(board.isEmpty()) << "the operator window never came up";
    auto at = [&](const char* element) { return pointOn(board, "Form1", element); };

    // A double click on the period asks; "No" (Escape) keeps the period.
    click(at("periodo"), 2, 80);
    QString box;
    ASSERT_TRUE(waitFor([&] { return !(box = visibleWindow(QStringLiteral("^Confirmacion$"))).isEmpty(); }))
        << "no question on the double click";
    keysTo(box, QStringLiteral("Escape"));
    ASSERT_TRUE(waitFor([&] { return visibleWindow(QStringLiteral("^Confirmacion$")).isEmpty(); }));
    // The box took the double click's release; the next click is still one.
    click(at("golvisita"));
    EXPECT_TRUE(waitFor([&] { return reads("Form1.golvisita.text", "1"); }))
        << "the first click after the box was lost: golvisita reads " << program_.recorded("Form1.golvisita.text");
    EXPECT_EQ(program_.recorded("Form1.periodo.text"), "1");

    // Minutes on the clock, then ten fouls as fast as an operator counts.
    const std::string minutes = program_.recorded("Form1.a.text");
    click(at("Command1"));
    ASSERT_TRUE(waitFor([&] {
        const std::string now = program_.recorded("Form1.a.text");
        return now != minutes && now != "00";
    })) << "no minutes on the clock";
    click(at("faltalocal"), 10, 150);
    EXPECT_TRUE(waitFor([&] { return reads("Form1.librelocal.text", "1"); }))
        << "no free hit after ten clicks: faltalocal reads " << program_.recorded("Form1.faltalocal.text");
    tabrino::record::State s = program_.recorded();
    EXPECT_EQ(s["Form1.faltalocal.text"], "0");
    EXPECT_EQ(s["Form1.librelocal.visible"], "yes");
}

int main(int argc, char** argv) {
    // One screen, the size the operator window is designed for.
    return runOnXorgDummy(argc, argv, {QStringLiteral("1280x720")});
}
