// Key press to the public screen, on a real X server: the real program on
// Xorg's dummy driver with two 1920 x 1080 screens, the mirror on the
// second. A key is sent with XTest to the operator window; the time runs to
// the first damage XDamage reports on the public window, that is, until the
// program has put the changed board on the X server. The baseline is the
// pointer's way to the same change: a click on the clock digits.
//
//   tabrino-key-bench [PRESSES]     (default 300 of each kind)
//
// Figures only; nothing here asserts a time.
#include <poll.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop.h"
#include "x_server.h"

// Xlib's names (Status, Bool, Window) after every Qt header.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

using namespace tabrino::test;
using Clock = std::chrono::steady_clock;

namespace {

struct DamageWatch {
    Display* dpy;
    Window window;
    int eventBase = 0, errorBase = 0;
    Damage damage = 0;

    bool open() {
        if (!XDamageQueryExtension(dpy, &eventBase, &errorBase)) return false;
        damage = XDamageCreate(dpy, window, XDamageReportNonEmpty);
        XSync(dpy, False);
        drain(50);
        return true;
    }
    // Waits for the window's next damage; its time, or nothing by `limitMs`.
    bool next(Clock::time_point& at, int limitMs = 1000) {
        const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
        while (Clock::now() < end) {
            while (XPending(dpy)) {
                XEvent ev;
                XNextEvent(dpy, &ev);
                if (ev.type == eventBase + XDamageNotify) {
                    at = Clock::now();
                    XDamageSubtract(dpy, damage, None, None);
                    XFlush(dpy);
                    return true;
                }
            }
            pollfd p{ConnectionNumber(dpy), POLLIN, 0};
            ::poll(&p, 1, 5);
        }
        return false;
    }
    // Lets the repaint of the last change finish: no damage for `quietMs`.
    int drain(int quietMs) {
        int events = 0;
        Clock::time_point at;
        while (next(at, quietMs)) ++events;
        return events;
    }
};

struct Figures {
    std::vector<double> ms;
    int missed = 0;
    void print(const char* what) const {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        if (v.empty()) {
            std::printf("%-44s no repaint seen (%d missed)\n", what, missed);
            return;
        }
        auto pct = [&](double p) {
            return v[std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5))];
        };
        std::printf("%-44s n=%zu  median %6.2f ms  p99 %6.2f ms  max %6.2f ms  (no repaint: %d)\n", what, v.size(),
                    pct(0.5), pct(0.99), v.back(), missed);
    }
};

double msSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string loadAverage() {
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    f >> a >> b >> c;
    return a + " " + b + " " + c;
}

}  // namespace

int main(int argc, char** argv) {
    const int presses = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    XServer x;
    QString why;
    if (!x.startXorgDummy(QStringLiteral("1920x1080"), why) ||
        !x.plug(QStringLiteral("DUMMY1"), QStringLiteral("1920x1080"), &why)) {
        std::printf("no X server of two 1920x1080 screens here: %s\n", qPrintable(why));
        return 1;
    }
    RealProgram program{QStringLiteral(TABRINO_PROGRAM)};
    program.start();
    const QString board = program.board();
    if (board.isEmpty()) {
        std::printf("the operator window never came up\n");
        return 1;
    }
    // The mirror on, from the settings window, and minutes on the clock.
    click(pointOn(board, "Form1", "config"));
    QString settings;
    waitFor([&] { return !(settings = visibleWindow(QStringLiteral("Configuracion de Constantes"))).isEmpty(); });
    click(pointOn(settings, "configuracion", "Check3"));
    click(pointOn(settings, "configuracion", "Command1"));
    QString mirror;
    if (!waitFor([&] { return !(mirror = visibleWindow(QStringLiteral("Tabrino de Hockey - Pantalla"))).isEmpty(); })) {
        std::printf("the public window never came up\n");
        return 1;
    }
    xdotool(
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), board, QStringLiteral("key"), QStringLiteral("Up")});
    waitFor([&] { return program.recorded("Form1.a.text") != "00"; });

    Display* dpy = XOpenDisplay(x.display().toLocal8Bit().constData());
    if (!dpy) return 1;
    int tev = 0, terr = 0, tmaj = 0, tmin = 0;
    if (!XTestQueryExtension(dpy, &tev, &terr, &tmaj, &tmin)) {
        std::printf("no XTest on the server\n");
        return 1;
    }
    DamageWatch damage{dpy, static_cast<Window>(mirror.toULong())};
    if (!damage.open()) {
        std::printf("no XDamage on the server\n");
        return 1;
    }
    const KeyCode space = XKeysymToKeycode(dpy, XK_space), q = XKeysymToKeycode(dpy, XK_q),
                  shift = XKeysymToKeycode(dpy, XK_Shift_L);
    const QPoint digits = pointOn(board, "Form1", "a");

    // With nothing sent, the public window is still: every damage below
    // comes from the input sent.
    const int idle = damage.drain(2000);

    // One sample: `send` at t0, the first damage after it. Clock start and
    // stop are half a second apart: a quicker second press or click would
    // be taken as a double one, and the clock never ticks in between.
    auto measure = [&](Figures& f, int gapMs, auto send) {
        damage.drain(30);
        const auto t0 = Clock::now();
        send();
        XFlush(dpy);
        Clock::time_point at;
        if (damage.next(at))
            f.ms.push_back(msSince(t0, at));
        else
            ++f.missed;
        damage.drain(30);
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    };
    Figures keyClock, clickClock, keyGoal;
    for (int i = 0; i < presses; ++i)
        measure(keyClock, 450, [&] {
            XTestFakeKeyEvent(dpy, space, True, CurrentTime);
            XTestFakeKeyEvent(dpy, space, False, CurrentTime);
        });
    for (int i = 0; i < presses; ++i) {
        // Aimed first (a few pixels aside each time, so two are never a
        // double click); the time runs from the button.
        XTestFakeMotionEvent(dpy, -1, digits.x() + (i % 2 ? 4 : -4), digits.y(), CurrentTime);
        XSync(dpy, False);
        damage.drain(30);
        measure(clickClock, 450, [&] {
            XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
            XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        });
    }
    for (int i = 0; i < presses; ++i)
        measure(keyGoal, 20, [&] {
            // A goal, then its correction: the count goes up and down.
            if (i % 2) XTestFakeKeyEvent(dpy, shift, True, CurrentTime);
            XTestFakeKeyEvent(dpy, q, True, CurrentTime);
            XTestFakeKeyEvent(dpy, q, False, CurrentTime);
            if (i % 2) XTestFakeKeyEvent(dpy, shift, False, CurrentTime);
        });
    const std::string load = loadAverage();
    XCloseDisplay(dpy);

    std::printf("real program, Xorg dummy, two 1920x1080 screens, no compositor; load %s\n", load.c_str());
    std::printf("damage on the public window with no input for 2 s: %d\n", idle);
    keyClock.print("key space, clock start/stop -> public");
    clickClock.print("click on the clock digits -> public (baseline)");
    keyGoal.print("key q / shift+q, home goal -> public");
    const tabrino::record::State end = program.recorded();
    std::printf("record at the end: clock %s, home goals %s (presses reached the program)\n",
                end.count("timer.Timer1") ? end.at("timer.Timer1").c_str() : "?",
                end.count("Form1.gollocal.text") ? end.at("Form1.gollocal.text").c_str() : "?");
    return 0;
}
