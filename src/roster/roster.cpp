// The area's wiring and its elements on the operator and settings windows.
#include "form/design_rows.h"
#include "roster/roster_internal.h"

namespace tabrino {

namespace {
using namespace rows;
constexpr const char* kSans = "MS Sans Serif";

// Each side's entry sits at the foot of its score, clear of the suspension
// slots and the corner icons (the strip under the clock is the key notes'
// place); while it is open it covers the foot of the score's digits. Its
// "OK" (the typed number confirmed, as Enter does) stands in the gap
// between the score and the fouls, where nothing else of the board is.
struct EntryPlace {
    const char* side;
    float left, width;  // the box
    float text;         // where the prompt and the list begin
    float ok;           // the "OK"
};

void entryElements(std::vector<ElementDesign>& e, const EntryPlace& at) {
    const std::string side = at.side;
    ElementDesign box = shape("playerBox" + side, {at.left, 10080, at.width, 700}, 0x1E2A44, colors::yellow);
    box.visible = false;
    e.push_back(box);
    // The prompt and the list run up to the "OK" or to the box's end.
    const float textEnd = at.ok > at.text ? at.ok - 20 : at.left + at.width - 60;
    const float textWidth = textEnd - at.text;
    e.push_back(label("playerEntry" + side, {at.text, 10090, textWidth, 320}, kSans, 12, bold, colors::yellow, "",
                      Align::Left, {.visible = false, .tooltip = "Escriba el número y pulse Intro, o elija abajo"}));
    e.push_back(label("playerOk" + side, {at.ok, 10090, 210, 320}, kSans, 8.25f, bold, colors::white, "OK",
                      Align::Center, {.visible = false, .tooltip = "Confirmar el número escrito"}));
    // Ten players, then four officials (for cards only).
    const float pickWidth = textWidth / 14;
    for (int i = 0; i < 14; ++i)
        e.push_back(label("playerPick" + side + std::to_string(i + 1),
                          {at.text + pickWidth * static_cast<float>(i), 10420, pickWidth - 30, 320}, kSans, 12, bold,
                          colors::white, "", Align::Center, {.visible = false}));
}

}  // namespace

std::vector<ElementDesign> rosterOperatorElements() {
    std::vector<ElementDesign> e;
    e.push_back(picture(kSheetIcon, {10350, 9720, 540, 540}, "team_sheet",
                        {.visible = false, .tooltip = "Planilla del partido"}));
    entryElements(e, {"Local", 1320, 5280, 1380, 6382});
    entryElements(e, {"Visita", 12620, 5380, 12880, 12625});
    // The 2025 rules: a yellow card beside each side's blue one, and "5 s"
    // under the seconds' buttons; hidden while the rules are not chosen.
    for (const auto& [side, left] : {std::pair{"Local", 8460.0f}, std::pair{"Visita", 10635.0f}}) {
        e.push_back(picture(std::string("yellowCard") + side, {left, 6960, 255, 375}, "yellow_card",
                            {.visible = false, .tooltip = "Tarjeta amarilla"}));
        e.push_back(label(std::string("yellowCount") + side, {left, 6480, 255, 495}, "Impact", 21.75f, regular,
                          colors::white, "0", Align::Center,
                          {.visible = false, .tooltip = "Doble click en el numero para rebajar"}));
    }
    e.push_back(label("fiveSeconds", {15900, 2640, 615, 420}, kSans, 12, bold, colors::yellow, "5 s", Align::Center,
                      {.visible = false, .tooltip = "Reloj a 00:05 para un libre directo o un penal"}));
    return e;
}

std::vector<std::string> rosterOperatorFront() {
    std::vector<std::string> names;
    for (const char* side : {"Local", "Visita"}) {
        for (int i = 0; i < 14; ++i) names.push_back(std::string("playerPick") + side + std::to_string(i + 1));
        names.push_back(std::string("playerEntry") + side);
        names.push_back(std::string("playerOk") + side);
        names.push_back(std::string("playerBox") + side);
    }
    names.push_back("fiveSeconds");
    return names;
}

// The shooter's entry on the shoot-out board: each side's above its marks,
// between the heading and the shots' "blank" buttons, where nothing else
// of the board is.
std::vector<ElementDesign> rosterShootoutElements() {
    std::vector<ElementDesign> e;
    for (const auto& [side, left] : {std::pair{"Local", 240.0f}, std::pair{"Visita", 10440.0f}}) {
        const float width = 8520;
        ElementDesign box = shape(std::string("shooterBox") + side, {left, 3540, width, 960}, 0x1E2A44, colors::yellow);
        box.visible = false;
        e.push_back(box);
        e.push_back(label(std::string("shooterEntry") + side, {left + 120, 3570, width - 1080, 420}, kSans, 14, bold,
                          colors::yellow, "", Align::Left,
                          {.visible = false, .tooltip = "Escriba el número y pulse Intro, o elija abajo"}));
        e.push_back(label(std::string("shooterOk") + side, {left + width - 900, 3570, 780, 420}, kSans, 12, bold,
                          colors::white, "OK", Align::Center,
                          {.visible = false, .tooltip = "Confirmar el número escrito"}));
        const float pickWidth = (width - 240) / 10;
        for (int i = 0; i < 10; ++i)
            e.push_back(label(std::string("shooterPick") + side + std::to_string(i + 1),
                              {left + 120 + pickWidth * static_cast<float>(i), 4020, pickWidth - 40, 420}, kSans, 14,
                              bold, colors::white, "", Align::Center, {.visible = false}));
    }
    return e;
}

std::vector<std::string> rosterShootoutFront() {
    std::vector<std::string> names;
    for (const char* side : {"Local", "Visita"}) {
        for (int i = 0; i < 10; ++i) names.push_back(std::string("shooterPick") + side + std::to_string(i + 1));
        names.push_back(std::string("shooterEntry") + side);
        names.push_back(std::string("shooterOk") + side);
        names.push_back(std::string("shooterBox") + side);
    }
    return names;
}

std::vector<ElementDesign> rosterSettingsElements() {
    std::vector<ElementDesign> e;
    e.push_back(
        control(Kind::Frame, "Frame14", {7800, 8340, 2655, 1680}, kSans, 8.25f, regular, "Planilla del partido"));
    e.push_back(control(Kind::CheckBox, "Check12", {120, 300, 2415, 255}, kSans, 8.25f, regular, "Registrar jugadores",
                        {}, "Frame14"));
    e.push_back(control(Kind::CheckBox, "Check13", {120, 600, 2415, 255}, kSans, 8.25f, regular,
                        "Reglamento 2025 (amarillas)", {}, "Frame14"));
    ElementDesign note =
        label("Label50", {120, 900, 2415, 700}, kSans, 8.25f, regular, colors::black,
              "Tras un gol o una tarjeta pide el número del jugador. Listas: icono junto a la bocina.");
    note.container = "Frame14";
    e.push_back(note);
    return e;
}

namespace roster {

void openLists(Program& p) { openPlanilla(p); }

TeamList homeList(const Program& p) { return listOf(p, true); }
TeamList awayList(const Program& p) { return listOf(p, false); }
std::vector<Mark> marks(const Program& p) { return readMarks(p.playerMarks); }

void wireRosterSettings(Program& p) {
    p.on("configuracion", "Check12", Event::Click,
         [&p] { p.registerPlayers = p.win("configuracion")["Check12"].checked() ? "si" : "no"; });
    p.on("configuracion", "Check13", Event::Click,
         [&p] { p.rules2025 = p.win("configuracion")["Check13"].checked() ? "si" : "no"; });
}

namespace {
bool underThreeSeconds(Window& f) {
    const std::string a = f["a"].text(), b = f["b"].text();
    return a == "00" && (b == "01" || b == "02");
}

// The settings window is made afresh at each opening: its box shows the switch.
// The icon follows the clock and the switch, as the report's does.
class Followers : public ProgramListener {
public:
    explicit Followers(Program& p) : p_(p) {}
    void windowCreated(Window& w) override {
        if (w.name() != "configuracion") return;
        w["Check12"].setChecked(p_.registerPlayers == "si");
        w["Check13"].setChecked(p_.rules2025 == "si");
    }
    void windowDestroyed(Window&) override {}
    void settled(const std::string&) override { follow(); }
    // A recovered board is put back outside any handler: it is followed as
    // it comes back (the game clock is stopped by then).
    void elementChanged(Element& e, Property) override {
        if (!p_.busy() && !following_ && e.window().name() == "Form1") follow();
    }

private:
    void follow() {
        if (p_.exited()) return;
        following_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{following_};
        Window* f = p_.existing("Form1");
        if (!f) return;
        const bool stopped = !p_.timer1.enabled(), rules = p_.rules2025 == "si";
        (*f)[kSheetIcon].setVisible(stopped && (p_.registerPlayers == "si" || rules));
        for (const char* side : {"Local", "Visita"}) {
            (*f)[std::string("yellowCard") + side].setVisible(rules);
            Element& count = (*f)[std::string("yellowCount") + side];
            count.setVisible(rules && !count.text().empty() && count.text() != "0");
        }
        (*f)["fiveSeconds"].setVisible(rules && stopped && underThreeSeconds(*f));
    }

    Program& p_;
    bool following_ = false;
};
}  // namespace

}  // namespace roster

void wireRoster(Program& p) {
    p.on("Form1", kSheetIcon, Event::Click, [&p] { roster::openPlanilla(p); });
    roster::wirePlanilla(p);
    roster::wireEntry(p);
    roster::wireShooterEntry(p);
    roster::wireRosterSettings(p);
    roster::wireRules2025(p);
    p.own(std::make_unique<roster::Followers>(p), Hearing::Board);
}

}  // namespace tabrino
