// The penalty shoot-out: the operator board `penales` records each shot,
// and every write goes to the public board `clonpenales` too, shown or not,
// so it is in step whenever it appears.
#include <cstdint>

#include "app/text.h"
#include "shootout/shootout.h"
#include "shootout/shots.h"

namespace tabrino {

namespace {

// A mark's state is its colour: white open, green goal, red miss.
void paint(Element& mark, Rgb c) {
    mark.setColor(c);
    mark.setBorder(c);
}

std::int16_t& goalsOf(Program& p, Side s) { return p.*teamSide(s).shootout.goals; }

Window& board(Program& p) { return p.win("penales"); }
Window& publicBoard(Program& p) { return p.win("clonpenales"); }

void showCount(Program& p, Side s) {
    const std::string text = numberText(goalsOf(p, s));
    const char* count = teamSide(s).shootout.count;
    board(p)[count].setText(text);
    publicBoard(p)[count].setText(text);
}

void paintOnBothBoards(Program& p, const PenaltyShot& s, Rgb c) {
    paint(board(p)[s.mark], c);
    paint(publicBoard(p)[s.mark], c);
}

bool isGoal(Program& p, const PenaltyShot& s) { return board(p)[s.mark].color() == colors::green; }

// Level after the away side's fifth shot: a further series may follow.
void showResetOnDraw(Program& p) {
    Window& b = board(p);
    Element& reset = b["resetpenal"];
    if (b[homeSide().shootout.count].text() == b[awaySide().shootout.count].text() && !reset.visible())
        reset.setVisible(true);
}

bool closesTheSeries(const PenaltyShot& s) { return s.side == Side::Visita && s.number == 5; }

void scoreShot(Program& p, const PenaltyShot& s) {
    if (!isGoal(p, s)) {
        ++goalsOf(p, s.side);
        paintOnBothBoards(p, s, colors::green);
        showCount(p, s.side);
    }
    if (closesTheSeries(s)) showResetOnDraw(p);
}

void missShot(Program& p, const PenaltyShot& s) {
    if (isGoal(p, s)) --goalsOf(p, s.side);
    paintOnBothBoards(p, s, colors::red);
    showCount(p, s.side);
    if (closesTheSeries(s)) showResetOnDraw(p);
}

void blankShot(Program& p, const PenaltyShot& s) {
    if (isGoal(p, s)) --goalsOf(p, s.side);
    paintOnBothBoards(p, s, colors::white);
    showCount(p, s.side);
}

void clearMarks(Window& w) {
    for (const PenaltyShot& s : kShots) paint(w[s.mark], colors::white);
}

// The counts live and die with the operator board.
void penales_Load(Program& p) {
    for (const TeamSide* side : teamSides()) p.*side->shootout.goals = 0;
}

// However the operator board goes (its close picture or the window
// system), the public board is cleared and hidden with it, so the next
// shoot-out starts from nothing on both.
void penales_Unload(Program& p) {
    Window& pub = publicBoard(p);
    clearMarks(pub);
    for (const TeamSide* side : teamSides()) pub[side->shootout.count].setText("0");
    pub.hide();
}

void leyendapenal_Click(Program& p) {
    Window& b = board(p);  // created afresh if it is not open
    Window& pub = publicBoard(p);
    Window& f = p.form1();
    for (Window* w : {&b, &pub})
        for (const TeamSide* side : teamSides()) (*w)[side->shootout.name].setText(f[side->name].text());
    b.show();
    if (p.pantallaauxiliar == flag::SI) pub.show();
}

void resetpenal_Click(Program& p) {
    clearMarks(board(p));
    clearMarks(publicBoard(p));
}

void finmiuto_Click(Program& p) { p.unload("penales"); }

}  // namespace

void wireShootoutBoard(Program& p) {
    p.handle("Form1", "leyendapenal_Click", [&p] { leyendapenal_Click(p); });
    p.onWindow("penales", WindowEvent::Load, [&p] { penales_Load(p); });
    p.onWindow("penales", WindowEvent::Unload, [&p] { penales_Unload(p); });
    for (const PenaltyShot& s : kShots) {
        p.handle("penales", s.goal.handler, [&p, &s] { scoreShot(p, s); });
        p.handle("penales", s.miss.handler, [&p, &s] { missShot(p, s); });
        p.handle("penales", s.blank.handler, [&p, &s] { blankShot(p, s); });
    }
    p.handle("penales", "resetpenal_Click", [&p] { resetpenal_Click(p); });
    p.handle("penales", "Image22_Click", [&p] { p.play(Cue::Final); });
    p.handle("penales", "finmiuto_Click", [&p] { finmiuto_Click(p); });
}

}  // namespace tabrino
