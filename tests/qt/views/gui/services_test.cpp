// The Qt services: monitors over the screens, Spanish message and input
// boxes, the single running copy, fonts, the display check, timer driving.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "gui_support.h"
#include "qt/paint/fonts.h"
#include "qt/services/display_check.h"
#include "qt/services/qt_dialogs.h"
#include "qt/services/qt_monitors.h"
#include "qt/services/qt_process.h"
#include "qt/services/socket_pair.h"

namespace tabrino::qt::test {
namespace {

// The test display has two 1280 by 720 screens side by side, 2560 pixels wide in all. The twips
// figures are one screen at 15 twips per pixel: 1280 × 15 = 19200 and 720 × 15 = 10800.
TEST(QtMonitorsTest, TwoScreensSideBySide) {
    QtMonitors m;
    EXPECT_EQ(m.systemMetric(MonitorApi::SM_CMONITORS), 2);
    EXPECT_EQ(m.systemMetric(MonitorApi::SM_XVIRTUALSCREEN), 0);
    EXPECT_EQ(m.systemMetric(MonitorApi::SM_YVIRTUALSCREEN), 0);
    EXPECT_EQ(m.systemMetric(MonitorApi::SM_CXVIRTUALSCREEN), 2560);
    EXPECT_EQ(m.systemMetric(MonitorApi::SM_CYVIRTUALSCREEN), 720);
    EXPECT_EQ(m.screenWidthTwips(), 19200);
    EXPECT_EQ(m.screenHeightTwips(), 10800);

    struct Case {
        int x, y;
        std::uint32_t flags, handle;
    };
    // A flag of 0 gives handle 0 for a point off every screen. This includes x = 2560, one past
    // the right edge. Flag 1 falls back to the primary screen, and flag 2 to the nearest, which
    // for x = 3000 is screen 2.
    const Case cases[] = {
        {320, 240, 0, 1}, {1600, 240, 0, 2}, {2560, 240, 0, 0},  // right of the desktop: none
        {320, 960, 0, 0}, {320, 960, 1, 1},  {3000, 240, 2, 2},  // default to primary / nearest
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.monitorFromRect({c.x, c.y, c.x + 1, c.y + 1}, c.flags), c.handle) << c.x << "," << c.y;

    // Handles run 1 and 2. Bit 1 of the flags marks the primary screen, and handles 0 and 3 are
    // refused.
    MonitorInfo info;
    ASSERT_TRUE(m.monitorInfo(2, info));
    EXPECT_EQ(info.monitor.left, 1280);
    EXPECT_EQ(info.monitor.right, 2560);
    EXPECT_EQ(info.monitor.bottom, 720);
    EXPECT_EQ(info.flags & 1u, 0u);
    ASSERT_TRUE(m.monitorInfo(1, info));
    EXPECT_EQ(info.flags & 1u, 1u);
    EXPECT_FALSE(m.monitorInfo(0, info));
    EXPECT_FALSE(m.monitorInfo(3, info));
}

// Answers the next modal box from inside its event loop, recording it.
struct BoxSeen {
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Must be called before the call that opens the box, because that call blocks. The 5 ms timer
// keeps firing inside the box's own event loop until a modal message box is active. It then
// records the box, clicks the button whose text equals press, and deletes itself.
void answerNextBox(BoxSeen& seen, const QString& press) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll->deleteLater();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press) b->click();
        // An empty press matches no button. Rejecting the box is then taken as No, as the third
        // case expects.
        if (press.isEmpty()) box->reject();  // closed with Escape or the title bar
    });
    poll->start(5);
}

TEST(QtDialogsTest, MessageBoxesInSpanish) {
    struct Case {
        Buttons buttons;
        Icon icon;
        std::string title;
        QString press;
        Answer answer;
        QStringList shown;
        QString title_shown;
        QMessageBox::Icon icon_shown;
    };
    // An empty title shows the program's name. Icon::Error shows as QMessageBox::Critical.
    const Case cases[] = {
        {Buttons::YesNo,
         Icon::Question,
         "Confirmar",
         QStringLiteral("Sí"),
         Answer::Yes,
         {QStringLiteral("Sí"), QStringLiteral("No")},
         QStringLiteral("Confirmar"),
         QMessageBox::Question},
        {Buttons::YesNo,
         Icon::None,
         "Cuidado!!!",
         QStringLiteral("No"),
         Answer::No,
         {QStringLiteral("Sí"), QStringLiteral("No")},
         QStringLiteral("Cuidado!!!"),
         QMessageBox::NoIcon},
        {Buttons::YesNo,
         Icon::Question,
         "Confirmacion",
         QString(),
         Answer::No,
         {QStringLiteral("Sí"), QStringLiteral("No")},
         QStringLiteral("Confirmacion"),
         QMessageBox::Question},
        {Buttons::Ok,
         Icon::Error,
         "Atención!",
         QStringLiteral("Aceptar"),
         Answer::Ok,
         {QStringLiteral("Aceptar")},
         QStringLiteral("Atención!"),
         QMessageBox::Critical},
        {Buttons::Ok,
         Icon::Information,
         "",
         QStringLiteral("Aceptar"),
         Answer::Ok,
         {QStringLiteral("Aceptar")},
         QStringLiteral("Tabrino de Hockey"),
         QMessageBox::Information},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        BoxSeen seen;
        answerNextBox(seen, c.press);
        EXPECT_EQ(dialogs.message("Desea borrar los amonestados?", c.title, c.buttons, c.icon), c.answer) << c.title;
        EXPECT_EQ(seen.text, QStringLiteral("Desea borrar los amonestados?"));
        EXPECT_EQ(seen.title, c.title_shown);
        EXPECT_EQ(seen.icon, c.icon_shown);
        // Both lists are sorted, because the order of the buttons depends on the platform's style.
        QStringList sorted = seen.buttons;
        sorted.sort();
        QStringList expected = c.shown;
        expected.sort();
        EXPECT_EQ(sorted, expected) << c.title;
    }
}

// Each time the box opens, the same text is typed into it. Accepting returns that text; cancelling
// returns an empty string even though text was typed.
TEST(QtDialogsTest, InputBoxReturnsTheTextOrNothing) {
    struct Case {
        bool accept;
        std::string expected;
    };
    QtDialogs dialogs;
    for (const Case& c : {Case{true, "Patín Club"}, Case{false, ""}}) {
        QString title, ok, cancel;
        auto* poll = new QTimer(qApp);
        // The case is copied into the lambda because the loop's case object is a temporary. The
        // strings are captured by reference so the checks after input() can see them.
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll, c] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            poll->deleteLater();
            title = box->windowTitle();
            ok = box->okButtonText();
            cancel = box->cancelButtonText();
            box->findChild<QLineEdit*>()->setText(QStringLiteral("Patín Club"));
            c.accept ? box->accept() : box->reject();
        });
        poll->start(5);
        EXPECT_EQ(dialogs.input("Nombre del equipo", "", "L O C A L"), c.expected);
        EXPECT_EQ(title, QStringLiteral("Tabrino de Hockey"));
        EXPECT_EQ(ok, QStringLiteral("Aceptar"));
        EXPECT_EQ(cancel, QStringLiteral("Cancelar"));
    }
}

// Asking twice from the same object keeps its own lock. A second object on the same file is told
// another copy runs. The destructors let go, so a later object gets the lock.
TEST(QtProcessTest, OneRunningCopyAndACrashedCopyLeavesNoLock) {
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("tabrino.lock"));
    {
        QtProcess first(lock), second(lock);
        EXPECT_FALSE(first.anotherCopyRunning());
        EXPECT_FALSE(first.anotherCopyRunning()) << "asking again keeps our own lock";
        EXPECT_TRUE(second.anotherCopyRunning());
    }
    QtProcess afterQuit(lock);
    EXPECT_FALSE(afterQuit.anotherCopyRunning());

    const QString crashed = dir.filePath(QStringLiteral("crashed.lock"));
    // A child copy of this test program takes the lock and exits, leaving the file behind. A
    // leftover file alone must not count as a running copy.
    ASSERT_EQ(QProcess::execute(QCoreApplication::applicationFilePath(), {"--take-lock-and-crash", crashed}), 0);
    ASSERT_TRUE(QFile::exists(crashed)) << "the crashed copy left its lock behind";
    QtProcess next(crashed);
    EXPECT_FALSE(next.anotherCopyRunning());
}

// Whatever the file holds, even this process's own id or nothing readable at all, the first object
// takes the lock. Once it has been taken, a second object is refused.
TEST(QtProcessTest, NothingWrittenInTheLockFileKeepsTheProgramOut) {
    // What a crash, a full disk, another machine or a prankster can leave.
    struct Case {
        const char* what;
        QByteArray content;
        QFileDevice::Permissions mode;
    } cases[] = {
        {"empty", "", QFile::ReadOwner | QFile::WriteOwner},
        {"garbled", QByteArray("\xff\x00zz\n-7\n", 9), QFile::ReadOwner | QFile::WriteOwner},
        {"another host", "4242\ntabrino\notra-maquina\n", QFile::ReadOwner | QFile::WriteOwner},
        {"a live process's id", QByteArray::number(QCoreApplication::applicationPid()) + "\ntabrino\n",
         QFile::ReadOwner | QFile::WriteOwner},
        {"unreadable", "1\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("tabrino.lock"));
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        f.setPermissions(c.mode);
        QtProcess first(lock), second(lock);
        EXPECT_FALSE(first.anotherCopyRunning());
        EXPECT_TRUE(second.anotherCopyRunning()) << "and once taken, the lock still keeps a second copy out";
    }
}

// Runs a child with no runtime folder, TMPDIR in the temporary home, and folders under it opened
// to everyone (and, as root, handed to uid 65534). The child reports "ready" and its record path.
// This process, with the same environment, must be refused, and the record must be left as it was.
TEST(QtProcessTest, AForeignFolderUnderTmpDefeatsNoLockAndTheLiveRecordIsKept) {
    // No runtime folder, and someone else made the folder a lock under /tmp
    // would have used: the first copy still holds the lock, beside its record.
    QTemporaryDir home;
    const QString tmp = home.filePath(QStringLiteral("tmp")), data = home.filePath(QStringLiteral("datos"));
    ASSERT_TRUE(QDir().mkpath(tmp + QStringLiteral("/tabrino-de-hockey-%1").arg(::geteuid())));
    ASSERT_TRUE(QDir().mkpath(tmp + QStringLiteral("/tabrino")));
    for (const QString& planted :
         {QStringLiteral("/tabrino-de-hockey-%1").arg(::geteuid()), QStringLiteral("/tabrino")}) {
        const QByteArray name = QFile::encodeName(tmp + planted);
        ASSERT_EQ(::chmod(name.constData(), 0777), 0);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);  // nobody's
        }
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-default-lock")});
    ASSERT_TRUE(first.waitForStarted(10000));
    QByteArray said;
    while (!said.contains('\n') && first.waitForReadyRead(30000)) said += first.readAll();
    ASSERT_TRUE(said.startsWith("ready ")) << said.toStdString();
    // Skips the six characters of "ready " to get the record's path.
    const QString record = QString::fromUtf8(said.mid(6).trimmed());
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray live = f.readAll();
    f.close();

    const QByteArray oldTmp = qgetenv("TMPDIR"), oldData = qgetenv("XDG_DATA_HOME"),
                     oldRun = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", tmp.toUtf8());
    qputenv("XDG_DATA_HOME", data.toUtf8());
    {
        QtProcess second;
        EXPECT_TRUE(second.anotherCopyRunning()) << "a second copy is refused";
    }
    // A variable that was unset before the test is unset again, not set to an empty value.
    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("TMPDIR", oldTmp);
    restore("XDG_DATA_HOME", oldData);
    if (!oldRun.isNull()) qputenv("XDG_RUNTIME_DIR", oldRun);

    // Closes the child's input, then expects it to finish with exit code 0.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), live) << "the first copy's record is where and as it was";
}

// Whatever the lock folder is, the operator is let in. The lock is held only where it is usable. A
// usable folder ends at mode 0700, and a link never gets a lock file written through it.
TEST(QtProcessTest, ALockFolderNotOurOwnIsNeverUsed) {
    QTemporaryDir tmp;
    const QString lock = tmp.filePath(QStringLiteral("datos/tabrino-de-hockey.lock"));
    const QByteArray folder = QFile::encodeName(tmp.filePath(QStringLiteral("datos")));
    const QString elsewhere = tmp.filePath(QStringLiteral("otra"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool usable;
    } cases[] = {
        {"ours, left open to others",
         [&] { QDir().mkpath(QFile::decodeName(folder)), ::chmod(folder.constData(), 0777); }, true},
        {"a link to another folder", [&] { QFile::link(elsewhere, QFile::decodeName(folder)); }, false},
        {"someone else's",
         [&] { QDir().mkpath(QFile::decodeName(folder)), (void)!::chown(folder.constData(), 65534, 65534); },
         ::geteuid() != 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (::geteuid() != 0 && std::string(c.what) == "someone else's") continue;  // only root can give a folder away
        c.plant();
        {
            QtProcess process(lock);
            EXPECT_FALSE(process.anotherCopyRunning()) << "the operator is let in";
            EXPECT_EQ(process.holdsLock(), c.usable);
        }
        struct stat st {};
        if (c.usable) {
            ASSERT_EQ(::lstat(folder.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0700u);
        }
        // Checked in every case: nothing may be written into the link's target folder.
        EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/tabrino-de-hockey.lock")));
        ::unlink(folder.constData());
        QDir(QFile::decodeName(folder)).removeRecursively();
    }
}

TEST(SocketPairTest, BothPairsCarryBytesEachWay) {
    // The loopback pair is what Windows gets; tried here on the loopback.
    for (const auto& make : {connectedSocketPair, loopbackSocketPair}) {
        const SocketPair pair = make();
        ASSERT_TRUE(pair.first && pair.second);
        std::unique_ptr<QTcpSocket> a(pair.first), b(pair.second);
        a->write("hola");
        ASSERT_TRUE(a->waitForBytesWritten(5000));
        while (b->bytesAvailable() < 4) ASSERT_TRUE(b->waitForReadyRead(5000));
        EXPECT_EQ(b->readAll(), QByteArray("hola"));
        b->write("adiós");
        ASSERT_TRUE(b->waitForBytesWritten(5000));
        while (a->bytesAvailable() < 6) ASSERT_TRUE(a->waitForReadyRead(5000));
        EXPECT_EQ(a->readAll(), QByteArray("adiós"));
    }
}

TEST(QtProcessTest, HighlightColourIsThePalettes) {
    QtProcess process(QTemporaryDir().filePath(QStringLiteral("x.lock")));
    // rgb() carries alpha in its top byte. Masking with 0xFFFFFF keeps only red, green and blue,
    // which is what highlightColor returns.
    EXPECT_EQ(process.highlightColor(), QApplication::palette().color(QPalette::Highlight).rgb() & 0xFFFFFFu);
}

TEST(FontsTest, DesignFacesMapToInstalledFaces) {
    struct Case {
        const char* face;
        bool bold;
        QString family;
    };
    const Case cases[] = {
        {"DS-Digital", true, QStringLiteral("DSEG7 Classic")},
        {"Impact", false, QStringLiteral("Roboto Condensed")},
        {"MS Sans Serif", false, QStringLiteral("Liberation Sans")},
    };
    for (const Case& c : cases) {
        const QFont f = qtFont(Font{c.face, 20, c.bold});
        EXPECT_EQ(QFontInfo(f).family(), c.family) << c.face;
    }
    // The Impact face maps to a face that reports bold even when regular weight is asked for.
    EXPECT_TRUE(QFontInfo(qtFont(Font{"Impact", 20, false})).bold()) << "Impact is heavy at its regular weight";
    // Points become pixels at four thirds: 30 gives 40, 8.25 gives 11, and 19.5 gives 26. A scale
    // of 1.5 multiplies that, so 40 × 1.5 = 60.
    EXPECT_EQ(pixelSize(30), 40);
    EXPECT_EQ(pixelSize(8.25f), 11);
    EXPECT_EQ(pixelSize(30, 1.5), 60);
    EXPECT_EQ(qtFont(Font{"MS Sans Serif", 19.5f, true}).pixelSize(), 26);
}

TEST(FontsTest, FontFilesShippedInTheDataFolderAreAdded) {
    // A Windows copy brings the clock's digits in share/tabrino/fonts.
    QTemporaryDir data;
    // With no fonts folder the count is 0. With one font file beside a text file it is 1, so files
    // that are not fonts are not counted. This copies the DSEG face from the system's font folder.
    EXPECT_EQ(addBundledFonts(data.path()), 0) << "no fonts folder, nothing added";
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("fonts"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf"),
                            data.filePath(QStringLiteral("fonts/DSEG7Classic-Bold.ttf"))));
    QFile(data.filePath(QStringLiteral("fonts/léame.txt"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(addBundledFonts(data.path()), 1);
}

TEST(FontsTest, AFaceThatIsNotInstalledStillDrawsAtItsSize) {
    // A face missing from the machine falls back to the system's default
    // at the design size instead of drawing nothing.
    const QFont f = qtFont(Font{"Cara Inexistente", 30, false});
    const QFontMetrics m(f);
    EXPECT_GT(m.horizontalAdvance(QStringLiteral("LOCAL")), 0);
    // The fallback keeps the design size, so the text still has width.
    EXPECT_EQ(f.pixelSize(), pixelSize(30));
}

TEST(FontsTest, ClockDigitsFitTheirBoxes) {
    // Two digits of the big clock inside the 377-pixel box of `a`, and the
    // digits inside the 337-pixel height of the box.
    const FittedFont f = fittedFont(Font{"DS-Digital", 309.75f, true});
    const QFontMetricsF m(f.font);
    EXPECT_LE(m.horizontalAdvance(QStringLiteral("00")), 377.0);
    EXPECT_GE(m.horizontalAdvance(QStringLiteral("00")), 300.0);
    const QRectF digit = m.tightBoundingRect(QStringLiteral("0"));
    // The shift plus the ascent puts the baseline inside the box. Adding the tight rectangle's
    // top, which is negative above the baseline, gives the top of the digit's ink.
    const double top = f.shift + m.ascent() + digit.top();
    EXPECT_GE(top, 64.0) << "below the window's top edge (the box starts 64 pixels above it)";
    EXPECT_LE(top + digit.height(), 337.0);
}

// Saves each variable's value and whether it was set at all, because qgetenv gives the same empty
// result for an empty value and an unset one. The destructor puts each back or unsets it.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::initializer_list<const char*> names) {
        for (const char* n : names) saved_.emplace_back(n, qgetenv(n), qEnvironmentVariableIsSet(n));
    }
    ~EnvironmentGuard() {
        for (auto& [n, v, set] : saved_) set ? qputenv(n, v) : qunsetenv(n);
    }

private:
    std::vector<std::tuple<const char*, QByteArray, bool>> saved_;
};

// missingDisplay returns an empty string when a display can open. Otherwise it returns a message
// in both Spanish and English.
TEST(DisplayCheckTest, SaysWhenNoDisplayCanOpen) {
    EnvironmentGuard guard{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        bool missing;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true},
        {"offscreen", nullptr, nullptr, false},
        {"offscreen:configfile=x.json", nullptr, nullptr, false},
        {"xcb", nullptr, nullptr, true},
        {"xcb", ":4711", nullptr, true},  // no such server
        {"wayland;xcb", nullptr, "wayland-0", false},
        {nullptr, "remote:0", nullptr, false},
    };
    for (const Case& c : cases) {
        // A null value unsets the variable rather than setting it empty.
        auto set = [](const char* n, const char* v) { v ? qputenv(n, v) : qunsetenv(n); };
        set("QT_QPA_PLATFORM", c.platform);
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        const std::string why = missingDisplay();
        EXPECT_EQ(!why.empty(), c.missing) << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-");
        if (c.missing) {
            EXPECT_NE(why.find("No se encontró una pantalla"), std::string::npos);
            EXPECT_NE(why.find("No display found"), std::string::npos);
        }
    }
}

// Setting b to "05" and clicking it starts timer1. Once the shell's timers are armed, a fake
// second makes the event loop tick it down to "04" by itself.
TEST(TimerDriverTest, TicksRunFromTheEventLoopAndNotInsideAQuestion) {
    ShownProgram run;
    Window& f = run.f();
    f["b"].setText("05");
    WindowView& view = run.form1View();
    QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, run.centreOf("b"));  // start
    ASSERT_TRUE(run.p.timer1.enabled());
    EXPECT_TRUE(waitUntil([&] { return run.shell->timers().armedFor().has_value(); }));

    run.fake.clock.now += 1000;
    EXPECT_TRUE(waitUntil([&] { return f["b"].text() == "04"; })) << "the loop ran the tick by itself";

    // A handler waiting on a question: the tick due meanwhile waits for it.
    run.p.on("Form1", "Image1", Event::Click, [&] {
        run.fake.clock.now += 1000;
        QTest::qWait(50);
        EXPECT_EQ(f["b"].text(), "04");
    });
    QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, run.centreOf("Image1"));
    EXPECT_EQ(f["b"].text(), "03") << "taken as soon as the handler returned";
}

}  // namespace
}  // namespace tabrino::qt::test
