#pragma once
// An X server of the test's own: Xorg with the dummy video driver (real
// screens that xrandr plugs in and pulls out) or Xvfb with openbox (a real
// window manager). The server picks a free display itself (-displayfd), so
// suites run side by side never take each other's; it ends with the object.
#include <sys/types.h>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tabrino::test {

class XServer {
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // One screen, DUMMY0, at `mode` ("1280x720"), room for more beside it.
    // False, with the reason, where no such server can start here.
    bool startXorgDummy(const QString& mode, QString& why);
    // One screen of `size` ("1366x768"), with openbox managing the windows.
    bool startXvfbWithWindowManager(const QString& size, QString& why);

    // ":N", and DISPLAY set to it for this process and its children.
    QString display() const { return display_; }
    // Runs xrandr on the server; false (with its output in `why`) on failure.
    bool xrandr(const QStringList& args, QString* why = nullptr) const;
    // An output of the dummy driver switched on at `mode`, right of DUMMY0.
    bool plug(const QString& output, const QString& mode, QString* why = nullptr) const;

private:
    bool launch(const QString& program, const QStringList& args, QString& why);
    void end(pid_t& pid);

    QTemporaryDir dir_;
    pid_t server_ = -1, windowManager_ = -1;
    QString display_;
};

}  // namespace tabrino::test
