/*
 * Builds a started match program on fake services with a scripted monitor layout, and gives the
 * display tests helpers to click, let time pass and compare geometry. setMonitors turns the layout
 * text into FakeMonitors entries before the Match starts, because the program reads the monitors
 * inside start(). Board owns the fakes and the Match, and p refers into that match, so p is valid
 * only while its Board lives. expectBox and expectBounds compare element and window rectangles
 * field by field, and each failure names the window, element and edge.
 */
#pragma once
// A program on a scripted desktop, for the display tests.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/program.h"
#include "assembly/match.h"
#include "display/display.h"
#include "platform/fake/fakes.h"
#include "script/drive.h"

namespace tabrino::test {

// "1280x720 1920x1080@1280,0*" as the scenarios write it; "none" for a
// system without multi-monitor support.
inline void setMonitors(FakeMonitors& fm, const std::string& layout) {
    // Earlier entries are dropped so that a layout can be applied again to a FakeMonitors that
    // already holds monitors.
    fm.monitors.clear();
    if (layout == "none") {
        fm.noMultiMonitor = true;
        return;
    }
    std::istringstream words(layout);
    std::string w;
    bool starred = false;
    while (words >> w) {
        FakeMonitors::Monitor m;
        // A trailing '*' marks the primary, and starred records that the layout named one.
        if (w.back() == '*') {
            m.primary = starred = true;
            w.pop_back();
        }
        int width = 0, height = 0, x = 0, y = 0;
        char sep;
        std::istringstream parts(w);
        parts >> width >> sep >> height;
        // "WxH" on its own leaves x and y at 0. "@x,y" reads the origin, so "1920x1080@1280,0"
        // gives the rect {1280, 0, 3200, 1080}.
        if (parts >> sep) parts >> x >> sep >> y;
        m.rect = {x, y, x + width, y + height};
        fm.monitors.push_back(m);
    }
    // When no monitor is starred, the first one listed becomes the primary.
    if (!starred) fm.monitors.front().primary = true;
}

struct Board {
    FakeServices fake;
    Match match{fake.services(), {nullptr, /*strict=*/true}};
    Program& p = match.program;

    // The layout must be in place before match.start(), since start-up reads the monitors and
    // places the windows from them.
    explicit Board(const std::string& layout = "1280x720") {
        setMonitors(fake.monitors, layout);
        match.start();
    }
    Window& f() { return p.form1(); }
    Window& mirror() { return p.win("clontabrino"); }

    // The mirror switched on as the settings window leaves it.
    Window& mirrorOn() {
        p.clonactivo = "SI";
        p.pantallaauxiliar = "SI";
        Window& m = mirror();
        m.show();
        return m;
    }
    void click(Window& w, const char* name) { clickCentre(p, w, name); }
    void wait(int seconds) { passSeconds(p, fake.clock, seconds); }
};

inline Rect box(const Element& e) { return e.geometry(); }

inline void expectBox(const Element& e, Rect want) {
    const Rect g = e.geometry();
    EXPECT_FLOAT_EQ(g.left, want.left) << e.window().name() << "." << e.name() << " left";
    EXPECT_FLOAT_EQ(g.top, want.top) << e.window().name() << "." << e.name() << " top";
    EXPECT_FLOAT_EQ(g.width, want.width) << e.window().name() << "." << e.name() << " width";
    EXPECT_FLOAT_EQ(g.height, want.height) << e.window().name() << "." << e.name() << " height";
}

inline void expectBounds(const Window& w, Rect want) {
    EXPECT_FLOAT_EQ(w.left(), want.left) << w.name() << " left";
    EXPECT_FLOAT_EQ(w.top(), want.top) << w.name() << " top";
    EXPECT_FLOAT_EQ(w.width(), want.width) << w.name() << " width";
    EXPECT_FLOAT_EQ(w.height(), want.height) << w.name() << " height";
}

}  // namespace tabrino::test
