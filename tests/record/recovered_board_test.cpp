// A match taken back after a crash shows what the operator had: a board
// recovered in some state and a board brought to the same state by clicks
// alone are the same, every property of every element of every window,
// and they go on the same. The one difference allowed is the clock, which
// comes back stopped: the clicked board is stopped by a click where the
// match had it running.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "script/scenario.h"

using namespace tabrino;
using tabrino::script::Scenario;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

void run(Scenario& s, const std::string& text, const char* what) {
    const script::Outcome o = s.run(linesOf(text));
    ASSERT_TRUE(o.passed) << what << ", line " << o.line << ": " << o.message;
}

std::string colour(Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c & 0xFFFFFF));
    return buf;
}

std::string box(float left, float top, float width, float height) {
    std::ostringstream o;
    o << left << ' ' << top << ' ' << width << ' ' << height;
    return o.str();
}

// Everything the operator and the public could see or touch, and what the
// program keeps beside it, as "what" -> value.
using Look = std::map<std::string, std::string>;

Look lookOf(Program& p) {
    Look l;
    for (const std::string& n : Variables::variableNames()) l["var " + n] = *p.variableText(n);
    for (int i = 0; i < 32; ++i) l["var tablaseries(" + std::to_string(i) + ")"] = p.tablaseries[std::size_t(i)];
    for (const char* t : {"Timer1", "Timer2", "Timer3"})
        l[std::string("timer ") + t] = p.timer(t)->enabled() ? "on" : "off";
    for (const std::string& wn : p.windowNames()) {
        const Window* w = p.existing(wn);
        l[wn + ".state"] = !w ? "absent" : w->shown() ? "shown" : "hidden";
        if (!w) continue;
        l[wn + ".windowstate"] = std::to_string(static_cast<int>(w->state()));
        l[wn + ".box"] = box(w->left(), w->top(), w->width(), w->height());
        l[wn + ".scaled"] = w->scaled() ? "yes" : "no";
        for (const auto& e : w->elements()) {
            const std::string at = wn + "." + e->name() + ".";
            const Rect& g = e->geometry();
            l[at + "text"] = e->text();
            l[at + "color"] = colour(e->color());
            l[at + "border"] = colour(e->border());
            l[at + "font"] = e->font().face + " " + std::to_string(e->font().size) + (e->font().bold ? " bold" : "");
            l[at + "align"] = std::to_string(static_cast<int>(e->align()));
            l[at + "box"] = box(g.left, g.top, g.width, g.height);
            l[at + "visible"] = e->visible() ? "yes" : "no";
            l[at + "enabled"] = e->enabled() ? "yes" : "no";
            l[at + "tooltip"] = e->tooltip();
            l[at + "picture"] = e->picture();
            l[at + "checked"] = e->checked() ? "yes" : "no";
            std::string items;
            for (const std::string& i : e->list()) items += i + "|";
            l[at + "list"] = items;
            l[at + "z"] = std::to_string(e->zOrder());
            l[at + "container"] = e->container() ? e->container()->name() : "";
        }
    }
    return l;
}

// One line per difference, "what: recovered «x», clicked «y»".
std::string differences(const Look& recovered, const Look& clicked) {
    std::string out;
    auto value = [](const Look& l, const std::string& k) {
        auto it = l.find(k);
        return it == l.end() ? std::string("(none)") : it->second;
    };
    Look all = recovered;
    all.insert(clicked.begin(), clicked.end());
    for (const auto& [k, _] : all) {
        const std::string r = value(recovered, k), c = value(clicked, k);
        if (r != c) out += k + ": recovered «" + r + "», clicked «" + c + "»\n";
    }
    return out;
}

// Two screens, the mirror on the second.
const char* const kMirrorOn =
    "monitors 1280x720 1280x720@1280,0\n"
    "start\n"
    "click Form1.config\n"
    "check configuracion.Check3 on\n"
    "close configuracion\n";

// A drawn match with a shoot-out to follow, its clock just run out.
const char* const kDrawnWithShootout =
    "click Form1.config\n"
    "select configuracion.Option3\n"
    "click configuracion.Command1\n"
    "answer input DEPORTIVO\n"
    "dblclick Form1.equipolocal\n"
    "click Form1.gollocal\n"
    "click Form1.golvisita\n"
    "answer yes\n"
    "dblclick Form1.periodo\n"
    "answer yes\n"
    "dblclick Form1.periodo\n"
    "click Form1.Command3\n"
    "click Form1.a\n"
    "wait 1\n"
    "click Form1.a\n"
    "wait 180\n"
    "answer yes\n"
    "dblclick Form1.periodo\n"
    "answer yes\n"
    "dblclick Form1.periodo\n"
    "click Form1.Command3\n"
    "click Form1.a\n"
    "wait 1\n";

// A home win, its clock just run out: the end screen waits its ticks.
const char* const kHomeWin =
    "answer input \"CLUB PATÍN VOLTREGÀ\"\n"
    "dblclick Form1.equipolocal\n"
    "click Form1.gollocal\n"
    "click Form1.gollocal\n"
    "click Form1.golvisita\n"
    "answer yes\n"
    "dblclick Form1.periodo\n"
    "answer yes\n"
    "dblclick Form1.periodo\n"
    "click Form1.Command3\n"
    "click Form1.a\n"
    "wait 1\n";

// The possession count on the operator window, the mirror and its own
// window on a third screen, running since a restart 5 s ago.
const char* const kPossessionOnThreeScreens =
    "monitors 1280x720 1280x720@1280,0 1280x720@2560,0\n"
    "start\n"
    "click Form1.config\n"
    "check configuracion.Check3 on\n"
    "select configuracion.Option12\n"
    "check configuracion.Check2 on\n"
    "answer ok\n"
    "click configuracion.Command1\n"
    "repeat 10 click Form1.Command1\nclick Form1.a\nwait 10\nkey alt+x\n";

struct Case {
    const char* name;
    std::string drive;    // from a fresh machine to the state, then the crash
    const char* stopped;  // what the clicked board needs to look as the recovered one
    const char* goOn;     // done on both boards after the comparison
};

const Case kCases[] = {
    {"running clock",
     std::string(kMirrorOn) + "answer input \"DEPORTIVO LICEO DE LA CORUÑA\"\n"
                              "dblclick Form1.equipovisita\n"
                              "pick Form1.tramos \"Sub 19\"\n"
                              "click Form1.a\nwait 3\nclick Form1.gollocal\nclick Form1.a\nclick Form1.golvisita\n"
                              "click Form1.a\nwait 5\n",
     "click Form1.a\n", "click Form1.a\nwait 3\nclick Form1.a\n"},
    {"running clock in its last ten seconds",
     std::string(kMirrorOn) + "pick Form1.tramos \"Sub 9\"\n"
                              "repeat 15 click Form1.Command2\nrepeat 15 click Form1.Command3\n"
                              "click Form1.a\nwait 7\n",
     "click Form1.a\n", "click Form1.a\nwait 2\n"},
    {"break waiting for its clock",
     std::string(kMirrorOn) + "pick Form1.tramos \"Sub 19\"\n"
                              "click Form1.a\nwait 1200\n",
     "", "click Form1.a\nanswer yes\nwait 300\n"},
    {"break clock running",
     std::string(kMirrorOn) + "pick Form1.tramos \"Sub 19\"\n"
                              "click Form1.a\nwait 1200\nclick Form1.a\nwait 60\n",
     "click Form1.a\n", "click Form1.a\nanswer yes\nwait 240\n"},
    {"time-out minute",
     std::string(kMirrorOn) + "repeat 3 click Form1.Command1\nclick Form1.a\nwait 1\nclick Form1.a\n"
                              "dblclick Form1.tiempovisita\nwait 20\n",
     "", "wait 45\n"},
    {"suspensions running",
     std::string(kMirrorOn) + "pick Form1.tramos \"Sub 19\"\n"
                              "click Form1.a\nwait 3\nclick Form1.a\n"
                              "click Form1.Image5\nclick Form1.Image4\nanswer yes\nclick Form1.Image6\n"
                              "click Form1.a\nwait 6\n",
     "click Form1.a\n", "click Form1.a\nwait 130\nclick Form1.a\n"},
    {"possession count on three screens", std::string(kPossessionOnThreeScreens) + "wait 5\n", "click Form1.a\n",
     "click Form1.a\nwait 45\n"},
    {"possession count run out", std::string(kPossessionOnThreeScreens) + "wait 50\n", "click Form1.a\n",
     "key alt+x\nclick Form1.a\nwait 3\n"},
    {"fouls, a free hit and a time-out asked while the clock runs",
     std::string(kMirrorOn) +
         "pick Form1.tramos \"Sub 19\"\n"
         "click Form1.a\nwait 2\nrepeat 9 click Form1.faltavisita\nrepeat 10 click Form1.faltalocal\n"
         "click Form1.a\nwait 2\ndblclick Form1.tiempolocal\nwait 3\n",
     "click Form1.a\n", "dblclick Form1.tiempolocal\nwait 5\n"},
    {"shoot-out half played",
     std::string(kMirrorOn) + kDrawnWithShootout +
         "click Form1.leyendapenal\n"
         "click penales.Image3\nclick penales.Image20\nclick penales.Image4\nclick penales.Image19\n"
         "click penales.Image7\n",
     "", "click penales.Image23\nclick penales.Image16\nclick penales.Image2\n"},
    {"end screen waiting on its delay", std::string(kMirrorOn) + kHomeWin + "wait 3\n", "", "wait 4\n"},
    {"end screen shown", std::string(kMirrorOn) + kHomeWin + "wait 8\n", "", "wait 2\n"},
};

}  // namespace

TEST(RecoveredBoard, IsTheBoardTheOperatorClickedTo) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Scenario recovered, clicked;
        run(recovered, c.drive + "crash\nanswer yes\nstart\nexpect title \"Recuperar partido\"\n", "recovered");
        run(clicked, c.drive + c.stopped, "clicked");
        if (HasFatalFailure()) return;
        EXPECT_EQ(differences(lookOf(*recovered.running()), lookOf(*clicked.running())), "") << "once recovered";

        run(recovered, c.goOn, "recovered going on");
        run(clicked, c.goOn, "clicked going on");
        if (HasFatalFailure()) return;
        EXPECT_EQ(differences(lookOf(*recovered.running()), lookOf(*clicked.running())), "") << "going on";
    }
}
