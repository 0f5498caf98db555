/*
 * Lets end-to-end tests drive the real program on an X server the test owns, using xdotool,
 * xwininfo and child processes. Each free function goes through run(), so every window lookup,
 * geometry read, click or key press is a separate tool run that waits for its end. pointOn joins
 * geometryOf with the window's design to turn a named element into screen pixels. runOnXorgDummy
 * must bring the server up, and set DISPLAY, before any test runs. RealProgram starts the program
 * with its XDG folders and log inside a temporary directory, and reads its match record back from
 * that directory's data folder.
 */
#include "desktop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "assembly/window_catalog.h"
#include "form/window.h"
#include "x_server.h"

namespace tabrino::test {

// Polls every 25 ms and checks once more after the limit, so a condition that came true during the
// last sleep still counts; with limitMs 0 the loop never runs and only that final check decides.
bool waitFor(const std::function<bool()>& condition, int limitMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limitMs) {
        if (condition()) return true;
        QThread::msleep(25);
    }
    return condition();
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A tool still running after 20 s is killed, and whatever it had printed by then is still
    // returned.
    if (!p.waitForFinished(20000)) p.kill();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString xdotool(const QStringList& args) { return run(QStringLiteral("xdotool"), args); }

QString visibleWindow(const QString& title) {
    // xdotool prints one id per line; section keeps the first, which is empty when nothing
    // matched.
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title})
        .section(QLatin1Char('\n'), 0, 0);
}

int visibleWindows(const QString& title) {
    const QString out =
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
    // An empty output means no match; splitting an empty string would still give one element, so
    // it is counted as 0 here instead.
    return out.isEmpty() ? 0 : static_cast<int>(out.split(QLatin1Char('\n')).size());
}

// xwininfo counts a window manager's frame right; xdotool does not.
ScreenRect geometryOf(const QString& id) {
    ScreenRect g;
    const QString out = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    // Each value is what follows the first colon of its line; a field xwininfo does not print
    // stays 0.
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (line.contains(QStringLiteral("Absolute upper-left X"))) g.x = value.toInt();
        if (line.contains(QStringLiteral("Absolute upper-left Y"))) g.y = value.toInt();
        // Width and Height must begin the trimmed line, whereas the two position keys may appear
        // anywhere in it.
        if (line.trimmed().startsWith(QStringLiteral("Width:"))) g.width = value.toInt();
        if (line.trimmed().startsWith(QStringLiteral("Height:"))) g.height = value.toInt();
    }
    return g;
}

QPoint pointOn(const QString& windowId, const char* design, const char* element, float fromLeft) {
    const ScreenRect g = geometryOf(windowId);
    // Built with no parent only to read design geometry: its width and height are in the same
    // units as the element's rectangle.
    Window w(*designFor(design), nullptr);
    const Rect r = w[element].absoluteGeometry();
    // Only the part inside the window can be clicked.
    const float left = std::max(r.left, 0.0f), top = std::max(r.top, 0.0f);
    // Clipped to the window, e.g. an element at left -100, width 300, in a design 1000 wide is
    // visible from 0 to 200, so its centre is 100.
    const float right = std::min(r.left + r.width, w.width()), bottom = std::min(r.top + r.height, w.height());
    // fromLeft counts from the element's own left edge, not the clipped one; any negative value
    // picks the centre instead.
    const float x = fromLeft >= 0 ? r.left + fromLeft : (left + right) / 2, y = (top + bottom) / 2;
    // Scaled to real pixels, e.g. design x 500 of width 1000 in a window 640 px wide at screen x
    // 100 gives 100 + 320 = 420.
    return {g.x + static_cast<int>(x * g.width / w.width()), g.y + static_cast<int>(y * g.height / w.height())};
}

void click(QPoint at, int count, int apartMs) {
    // Qt takes two presses as a double click only within a few pixels of
    // each other: alternate sides of the point keep calls apart.
    static int side = 1;
    // The offset alternates between +4 and -4, so the points of two consecutive calls lie 8 pixels
    // apart.
    side = -side;
    // The repeated clicks of one call all land on the same point, so a count of 2 still makes a
    // double click.
    xdotool({QStringLiteral("mousemove"), QString::number(at.x() + 4 * side), QString::number(at.y()),
             QStringLiteral("sleep"), QStringLiteral("0.05"), QStringLiteral("click"), QStringLiteral("--repeat"),
             QString::number(count), QStringLiteral("--delay"), QString::number(apartMs), QStringLiteral("1")});
}

void keysTo(const QString& windowId, const QString& keys) {
    // --sync waits until the focus has moved; keys are split on spaces, so "alt+x Return" presses
    // two keys in turn.
    xdotool(QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId, QStringLiteral("key")} +
            keys.split(QLatin1Char(' ')));
}

int runOnXorgDummy(int argc, char** argv, const QStringList& modes) {
    ::testing::InitGoogleTest(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::printf("SKIP: xdotool is not installed (scripts/deps.sh installs it)\n");
        // 77 is the exit status the harness takes as skipped.
        return 77;
    }
    XServer x;
    QString why;
    // The first mode goes to DUMMY0 and each later one to DUMMY1, DUMMY2 and so on; the loop stops
    // at the first failure, with its reason left in why.
    bool up = x.startXorgDummy(modes.value(0), why);
    for (qsizetype i = 1; up && i < modes.size(); ++i) up = x.plug(QStringLiteral("DUMMY%1").arg(i), modes[i], &why);
    if (!up) {
        std::printf("SKIP: no X server with the dummy driver and screens %s here: %s\n",
                    qPrintable(modes.join(QLatin1Char(','))), qPrintable(why));
        return 77;
    }
    // x stays alive until every test has run, so the server ends only afterwards.
    return RUN_ALL_TESTS();
}

RealProgram::RealProgram(QString program) : program_(std::move(program)) {
    // The lock's folder is private, as a desktop session's is.
    const QString runtime = folder("run");
    QDir().mkpath(runtime);
    // Owner read, write and enter only.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

RealProgram::~RealProgram() { kill(); }

bool RealProgram::start(const QStringList& args, const QString& soundServer) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder("run"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder("data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder("config"));
    // Without a given server the program gets a socket path no server listens on, so it cannot
    // reach the machine's own sound server.
    env.insert(QStringLiteral("PULSE_SERVER"),
               soundServer.isEmpty() ? QStringLiteral("unix:/nonexistent") : soundServer);
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(env);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // Appended, so the output of a start after kill() follows the earlier output in the same file.
    process_->setStandardOutputFile(folder("tabrino.out"), QIODevice::Append);
    process_->start(program_, args);
    return process_->waitForStarted();
}

void RealProgram::kill() {
    if (!process_ || process_->state() == QProcess::NotRunning) return;
    process_->kill();
    // Waits for the end so that a later start or record read sees the process gone.
    process_->waitForFinished();
}

bool RealProgram::running() const { return process_ && process_->state() == QProcess::Running; }

QString RealProgram::board() {
    QString id;
    waitFor([&] {
        // An ended program stops the wait at once, leaving id empty.
        if (!running()) return true;
        if (const QString box = visibleWindow(QStringLiteral("^Sonidos$")); !box.isEmpty()) {
            // Returning false after answering the box keeps polling for the operator window.
            keysTo(box, QStringLiteral("Return"));
            return false;
        }
        id = visibleWindow(QStringLiteral("^Tabrino de Hockey$"));
        return !id.isEmpty();
    });
    return id;
}

QString RealProgram::output() const {
    QFile f(folder("tabrino.out"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

record::Journal RealProgram::journal() const {
    // The same data folder that start() passes as XDG_DATA_HOME.
    return record::readFile(dir_.filePath(QStringLiteral("data/tabrino/partido.registro")).toStdString());
}

// Replays every journal entry again on each call.
record::State RealProgram::recorded() const { return record::replay(journal().entries); }

void RealProgram::keepFilesIfFailed(bool failed) {
    if (!failed) return;
    // The folder then outlives the object, and its path is printed for inspection.
    dir_.setAutoRemove(false);
    std::printf("kept for a look: %s\n", qPrintable(dir_.path()));
}

}  // namespace tabrino::test
