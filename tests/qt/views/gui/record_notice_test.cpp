// A record the disk refuses is said in a notice on the operator window that
// leaves the board taking clicks while the clock runs.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>

#include "gui_support.h"
#include "qt/services/qt_dialogs.h"
#include "record/recorder.h"

namespace tabrino::qt::test {
namespace {

struct BoardWithRealBoxes {
    PictureFolder folder;
    FakeServices fake;
    QtDialogs dialogs;
    Match match{Services{dialogs, fake.sounds, fake.monitors, fake.process, fake.clock}};
    Program& p = match.program;
    std::unique_ptr<Shell> shell = startShown(fake, match, folder.path());
    ~BoardWithRealBoxes() { shell.reset(); }
    WindowView& view() { return *shell->view("Form1"); }
    void click(const std::string& element) {
        QTest::mouseClick(view().windowHandle(), Qt::LeftButton, {}, view().boxOf(element).center());
    }
};

QMessageBox* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

TEST(RecordNotice, AFullDiskLeavesTheBoardTakingClicks) {
    BoardWithRealBoxes b;
    b.fake.storage.unwritable = true;
    record::Recorder recorder(b.p, b.fake.storage);
    // Clicked once the box is up, whether it waits for an answer or not;
    // then the box is closed, so a box that waits lets the test go on.
    std::string goalsWhileShown;
    QMessageBox* box = nullptr;
    QPoint boxCentre;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (box || !(box = shownBox())) return;
        b.click("gollocal");
        b.click("gollocal");
        goalsWhileShown = b.p.form1()["gollocal"].text();
        boxCentre = box->frameGeometry().center();
        box->close();
    });
    poll.start(20);
    recorder.begin();
    ASSERT_TRUE(waitUntil([&] { return box != nullptr; })) << "no notice came up";
    poll.stop();
    EXPECT_EQ(goalsWhileShown, "2") << "clicks on the board were held while the notice was up";
    // On the operator's screen, never a public one.
    EXPECT_TRUE(b.view().screen()->geometry().contains(boxCentre));
}

}  // namespace
}  // namespace tabrino::qt::test
