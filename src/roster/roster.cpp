// The area's wiring and its elements on the operator and settings windows.
#include "form/design_rows.h"
#include "roster/roster_internal.h"

namespace tabrino {

namespace {
using namespace rows;
constexpr const char* kSans = "MS Sans Serif";

// Each side's entry sits under its score, clear of the digits, the
// suspension slots and the corner icons.
void entryElements(std::vector<ElementDesign>& e, const std::string& side, float left, float width) {
    ElementDesign box = shape("playerBox" + side, {left, 9780, width, 780}, 0x1E2A44, colors::yellow);
    box.visible = false;
    e.push_back(box);
    e.push_back(label("playerEntry" + side, {left + 60, 9800, width - 120, 360}, kSans, 12, bold, colors::yellow, "",
                      Align::Left, {.visible = false, .tooltip = "Escriba el número y pulse Intro, o elija abajo"}));
    const float pickWidth = (width - 120) / 10;
    for (int i = 0; i < 10; ++i)
        e.push_back(label("playerPick" + side + std::to_string(i + 1),
                          {left + 60 + pickWidth * static_cast<float>(i), 10180, pickWidth - 30, 360}, kSans, 12, bold,
                          colors::white, "", Align::Center, {.visible = false}));
}

}  // namespace

std::vector<ElementDesign> rosterOperatorElements() {
    std::vector<ElementDesign> e;
    e.push_back(picture(kSheetIcon, {10350, 9720, 540, 540}, "team_sheet",
                        {.visible = false, .tooltip = "Planilla del partido"}));
    entryElements(e, "Local", 1320, 5160);
    entryElements(e, "Visita", 12720, 5280);
    return e;
}

std::vector<std::string> rosterOperatorFront() {
    std::vector<std::string> names;
    for (const char* side : {"Local", "Visita"}) {
        for (int i = 0; i < 10; ++i) names.push_back(std::string("playerPick") + side + std::to_string(i + 1));
        names.push_back(std::string("playerEntry") + side);
        names.push_back(std::string("playerBox") + side);
    }
    return names;
}

std::vector<ElementDesign> rosterSettingsElements() {
    std::vector<ElementDesign> e;
    e.push_back(
        control(Kind::Frame, "Frame14", {7800, 8340, 2655, 1680}, kSans, 8.25f, regular, "Planilla del partido"));
    e.push_back(control(Kind::CheckBox, "Check12", {120, 300, 2415, 255}, kSans, 8.25f, regular, "Registrar jugadores",
                        {}, "Frame14"));
    ElementDesign note =
        label("Label50", {120, 600, 2415, 765}, kSans, 8.25f, regular, colors::black,
              "Tras un gol o una tarjeta pide el número del jugador. Listas: icono junto a la bocina.");
    note.container = "Frame14";
    e.push_back(note);
    return e;
}

namespace roster {

TeamList homeList(const Program& p) { return listOf(p, true); }
TeamList awayList(const Program& p) { return listOf(p, false); }
std::vector<Mark> marks(const Program& p) { return readMarks(p.playerMarks); }

void wireRosterSettings(Program& p) {
    p.on("configuracion", "Check12", Event::Click,
         [&p] { p.registerPlayers = p.win("configuracion")["Check12"].checked() ? "si" : "no"; });
}

namespace {
// The settings window is made afresh at each opening: its box shows the switch.
// The icon follows the clock and the switch, as the report's does.
class Followers : public ProgramListener {
public:
    explicit Followers(Program& p) : p_(p) {}
    void windowCreated(Window& w) override {
        if (w.name() == "configuracion") w["Check12"].setChecked(p_.registerPlayers == "si");
    }
    void windowDestroyed(Window&) override {}
    void settled(const std::string&) override {
        if (p_.exited()) return;
        if (Window* f = p_.existing("Form1"))
            (*f)[kSheetIcon].setVisible(!p_.timer1.enabled() && p_.registerPlayers == "si");
    }

private:
    Program& p_;
};
}  // namespace

}  // namespace roster

void wireRoster(Program& p) {
    p.on("Form1", kSheetIcon, Event::Click, [&p] { roster::openPlanilla(p); });
    roster::wirePlanilla(p);
    roster::wireEntry(p);
    roster::wireRosterSettings(p);
    p.own(std::make_unique<roster::Followers>(p), Hearing::Board);
}

}  // namespace tabrino
