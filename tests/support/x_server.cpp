/*
 * Starts a private X server for end-to-end tests and ends it with the object: either Xorg with the
 * dummy driver, set up from a written configuration file, or Xvfb with openbox. spawn() forks each
 * process, and launch() reads the display number that the server writes to a pipe handed over
 * through -displayfd, then stores ":N" and sets DISPLAY for this process. xrandr() and plug() then
 * add modes and switch outputs on at that display. The destructor ends the window manager before
 * the server, each with SIGTERM first and SIGKILL if it has not ended within five seconds.
 */
#include "x_server.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <vector>

#include "desktop.h"

namespace tabrino::test {

namespace {

// No input hotplug, no GPU, no VT switching; the Virtual 5760 by 2160 area is the room that every
// plugged-in output shares.
const char* const kDummyConfig = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 5760 2160
  EndSubSection
EndSection
)";

// The two fixed paths are tried in order; empty if neither is executable.
QString findXorg() {
    for (const char* p : {"/usr/lib/xorg/Xorg", "/usr/bin/Xorg"})
        if (QFileInfo(QString::fromLatin1(p)).isExecutable()) return QString::fromLatin1(p);
    return {};
}

bool installed(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

// Starts `argv` quietly, its output to `log`; it inherits the open pipes.
pid_t spawn(const QStringList& argv, const QString& log) {
    std::vector<QByteArray> bytes;
    // Converted before fork, so the child only uses buffers that are already prepared.
    for (const QString& a : argv) bytes.push_back(a.toLocal8Bit());
    const QByteArray logPath = log.toLocal8Bit();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);  // a terminal's Ctrl+C goes to the test, which ends it
        // Opened in append mode; if the log cannot be opened, the child keeps the output it
        // inherited.
        if (FILE* out = std::fopen(logPath.constData(), "a")) {
            ::dup2(fileno(out), 1);
            ::dup2(fileno(out), 2);
        }
        std::vector<char*> args;
        for (QByteArray& b : bytes) args.push_back(b.data());
        // execv needs a null-terminated array and a full path, since it does not search PATH; 127
        // is the exit status if exec fails.
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    // The parent gets the child's pid, or -1 if fork failed.
    return pid;
}

QString tail(const QString& path) {
    QFile f(path);
    // The last 400 bytes of the log serve as the failure reason.
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(400)) : QString();
}

}  // namespace

XServer::~XServer() {
    // The window manager ends before the server it is connected to.
    end(windowManager_);
    end(server_);
}

void XServer::end(pid_t& pid) {
    // A pid of -1 means nothing was started or it has already ended.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs and nonzero once it is reaped or on
    // error, polled here for up to 5 s.
    if (!waitFor([&] { return ::waitpid(pid, &status, WNOHANG) != 0; }, 5000)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    // Reset, so a second call or the destructor does nothing.
    pid = -1;
}

bool XServer::launch(const QString& program, const QStringList& args, QString& why) {
    int fds[2];
    if (::pipe(fds) != 0) {
        why = QStringLiteral("no pipe for -displayfd");
        return false;
    }
    const QString log = dir_.filePath(QStringLiteral("server.log"));
    // The write end's number is passed on the command line, and the child inherits that descriptor
    // across fork and exec.
    server_ =
        spawn(QStringList{program} + args + QStringList{QStringLiteral("-displayfd"), QString::number(fds[1])}, log);
    ::close(fds[1]);
    // The server writes its display number once it takes connections.
    QByteArray number;
    // The parent's write end is already closed, so a read sees end of file once the server exits.
    QElapsedTimer t;
    t.start();
    while (!number.endsWith('\n') && t.elapsed() < 30000) {
        pollfd p{fds[0], POLLIN, 0};
        // The 500 ms poll keeps the 30 s limit checked even when nothing arrives.
        if (::poll(&p, 1, 500) <= 0) continue;
        char c = 0;
        // Zero bytes read means every write end is closed, so the server has ended.
        if (::read(fds[0], &c, 1) != 1) break;  // the server ended
        number += c;
    }
    ::close(fds[0]);
    if (!number.endsWith('\n')) {
        why = program + QStringLiteral(" did not start: ") + tail(log);
        end(server_);
        return false;
    }
    // E.g. "1\n" becomes ":1".
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    // The program under test and xdotool inherit it; xrandr() names the display explicitly.
    qputenv("DISPLAY", display_.toLocal8Bit());
    return true;
}

bool XServer::startXorgDummy(const QString& mode, QString& why) {
    const QString xorg = findXorg();
    if (xorg.isEmpty()) {
        why = QStringLiteral("no Xorg server (package xserver-xorg-core)");
        return false;
    }
    // The driver file must exist at this fixed path.
    if (!QFileInfo::exists(QStringLiteral("/usr/lib/xorg/modules/drivers/dummy_drv.so"))) {
        why = QStringLiteral("no dummy video driver (package xserver-xorg-video-dummy)");
        return false;
    }
    if (!installed("xrandr")) {
        why = QStringLiteral("no xrandr (package x11-xserver-utils)");
        return false;
    }
    QFile config(dir_.filePath(QStringLiteral("dummy.conf")));
    if (!config.open(QIODevice::WriteOnly) || config.write(kDummyConfig) < 0) {
        why = QStringLiteral("cannot write ") + config.fileName();
        return false;
    }
    config.close();
    const QString confDir = dir_.filePath(QStringLiteral("conf.d"));
    // A configuration folder of the server's own, left empty.
    QDir().mkpath(confDir);
    if (!launch(xorg,
                {QStringLiteral("-config"), config.fileName(), QStringLiteral("-configdir"), confDir,
                 QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                 QStringLiteral("-logfile"), dir_.filePath(QStringLiteral("xorg.log"))},
                why))
        return false;
    // The result is not checked: an --addmode that failed shows up when --output fails below.
    xrandr({QStringLiteral("--addmode"), QStringLiteral("DUMMY0"), mode});
    if (!xrandr({QStringLiteral("--output"), QStringLiteral("DUMMY0"), QStringLiteral("--mode"), mode}, &why)) {
        why = QStringLiteral("the X server has no %1 screen: ").arg(mode) + why;
        return false;
    }
    return true;
}

bool XServer::startXvfbWithWindowManager(const QString& size, QString& why) {
    for (const char* tool : {"Xvfb", "openbox", "xprop"})
        if (!installed(tool)) {
            why = QStringLiteral("%1 is not installed (scripts/deps.sh installs it)").arg(QString::fromLatin1(tool));
            return false;
        }
    if (!launch(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                {QStringLiteral("-screen"), QStringLiteral("0"), size + QStringLiteral("x24"),
                 QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                why))
        return false;
    // openbox with a configuration folder of its own: no user's settings.
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("openbox")).toLocal8Bit());
    windowManager_ = spawn({QStandardPaths::findExecutable(QStringLiteral("openbox"))},
                           dir_.filePath(QStringLiteral("openbox.log")));
    // isNull tells an unset variable from one set to an empty string.
    if (home.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", home);
    // The window manager is up once it names itself on the root window.
    if (!waitFor([] {
            // Waits up to waitFor's default 20 s.
            return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QStringLiteral("window id"));
        })) {
        why = QStringLiteral("openbox did not start: ") + tail(dir_.filePath(QStringLiteral("openbox.log")));
        return false;
    }
    return true;
}

bool XServer::xrandr(const QStringList& args, QString* why) const {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The display is passed explicitly rather than taken from DISPLAY.
    p.start(QStringLiteral("xrandr"), QStringList{QStringLiteral("-display"), display_} + args);
    const bool ok = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // Merged stdout and stderr become the reason.
    if (!ok && why) *why = QString::fromLocal8Bit(p.readAll());
    return ok;
}

bool XServer::plug(const QString& output, const QString& mode, QString* why) const {
    // The result is not checked: plug() reports the result of the --output step.
    xrandr({QStringLiteral("--addmode"), output, mode});
    return xrandr({QStringLiteral("--output"), output, QStringLiteral("--mode"), mode, QStringLiteral("--right-of"),
                   QStringLiteral("DUMMY0")},
                  why);
}

}  // namespace tabrino::test
