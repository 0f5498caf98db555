// The About window, opened from the small label at the foot of the operator
// window through the real Qt process service.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include "assembly/match.h"
#include "gui_support.h"
#include "qt/services/qt_process.h"
#include "qt/views/about_window.h"

namespace tabrino::qt::test {
namespace {

// Returns only the About windows that are top-level and visible; qobject_cast yields null for any
// other widget. A size of 1 therefore means exactly one window is showing, and a window that is
// closed but not yet deleted is left out.
std::vector<AboutWindow*> aboutWindows() {
    std::vector<AboutWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<AboutWindow*>(w); a && a->isVisible()) out.push_back(a);
    return out;
}

// Members are built in declaration order, and that order matters. lockDir must exist before
// process takes a path in it, and process before match takes a reference to it. The destructor
// tears down shell and then process before match and lockDir are destroyed.
struct AboutFromLabel4 : ::testing::Test {
    PictureFolder folder;
    FakeServices fake;
    QTemporaryDir lockDir;
    // The lock path lies inside the temporary folder, so each test gets its own lock, and
    // QTemporaryDir removes the folder and the lock when the fixture is destroyed.
    std::unique_ptr<QtProcess> process = std::make_unique<QtProcess>(lockDir.filePath(QStringLiteral("lock")));
    Match match{Services{fake.dialogs, fake.sounds, fake.monitors, *process, fake.clock}};
    Program& p = match.program;
    std::unique_ptr<Shell> shell;

    // The shell is built in the body because it needs fake, match and folder to be fully
    // constructed first.
    AboutFromLabel4() { shell = startShown(fake, match, folder.path()); }
    ~AboutFromLabel4() override {
        shell.reset();
        process.reset();
    }
    // Clicks the centre of the element's box through the view's window handle, so the click
    // reaches the program through Qt's window events and not by calling the model.
    void click(const std::string& element) {
        WindowView& view = *shell->view("Form1");
        QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, view.boxOf(element).center());
    }
};

TEST_F(AboutFromLabel4, OpensOneFramedWindowWithTheVersionThatNeverBlocksTheMatch) {
    ASSERT_TRUE(aboutWindows().empty());
    click("Label4");
    ASSERT_TRUE(waitUntil([] { return aboutWindows().size() == 1; }));
    AboutWindow* about = aboutWindows().front();
    EXPECT_FALSE(about->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Acerca del Tabrino de Hockey"));
    EXPECT_FALSE(about->isModal());
    // No modal widget is active, so the later click on gollocal reaches the match and scores 1
    // while the About window stays open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    auto* version = about->findChild<QLabel*>(QStringLiteral("version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Versión " TABRINO_VERSION));
    // This guards against a version macro without a dot, which the exact label check on its own
    // would let pass.
    EXPECT_TRUE(QString::fromLatin1(TABRINO_VERSION).contains(QLatin1Char('.')));

    // The operator goes on with the match while it is open.
    click("gollocal");
    EXPECT_EQ(p.form1()["gollocal"].text(), "1");

    // A second click brings the same window forward instead of a copy.
    click("Label4");
    settle();
    ASSERT_EQ(aboutWindows().size(), 1u);
    EXPECT_EQ(aboutWindows().front(), about);
}

TEST_F(AboutFromLabel4, ClosedByItsButtonOrWithTheProgram) {
    click("Label4");
    ASSERT_TRUE(waitUntil([] { return aboutWindows().size() == 1; }));
    // A QPointer turns null when its object is deleted. Waiting for isNull shows that Cerrar
    // deletes the window rather than only hiding it.
    QPointer<AboutWindow> first = aboutWindows().front();
    auto* closeButton = first->findChild<QPushButton*>();
    ASSERT_NE(closeButton, nullptr);
    EXPECT_EQ(closeButton->text(), QStringLiteral("Cerrar"));
    QTest::mouseClick(closeButton, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return first.isNull(); }));

    click("Label4");
    ASSERT_TRUE(waitUntil([] { return aboutWindows().size() == 1; }));
    QPointer<AboutWindow> second = aboutWindows().front();
    // The teardown order matches the destructor's. The window is checked right after, with no
    // wait, so it must be deleted during the teardown itself.
    shell.reset();
    process.reset();
    EXPECT_TRUE(second.isNull());
}

}  // namespace
}  // namespace tabrino::qt::test
