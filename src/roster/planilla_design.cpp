// The team-list window `planilla` as designed: each side's list in a frame
// of its own (team, ten players, four officials), below them the player of
// each goal and card, then the buttons. A normal framed window on the
// operator's screen, not scaled.
#include "form/design_rows.h"
#include "roster/roster.h"

namespace tabrino {

namespace {
using namespace rows;
constexpr const char* kSans = "MS Sans Serif";
constexpr float kSize = 8.25f;
// Design sizes are in twips: kLine is a label's height and kRow the pitch of the typed rows,
// leaving 45 twips between boxes 285 twips tall.
constexpr float kLine = 255;
constexpr float kRow = 330;

// The element is placed in the named frame by setting its container; an empty name leaves it on
// the window.
ElementDesign in(ElementDesign d, const std::string& frame) {
    d.container = frame;
    return d;
}

ElementDesign text(std::string name, const std::string& frame, Box b, std::string caption) {
    return in(label(std::move(name), b, kSans, kSize, regular, colors::black, std::move(caption)), frame);
}

ElementDesign box(std::string name, const std::string& frame, Box b) {
    return control(Kind::TextBox, std::move(name), b, kSans, kSize, regular, "", {}, frame);
}

ElementDesign button(std::string name, const std::string& frame, Box b, std::string caption) {
    return control(Kind::Button, std::move(name), b, kSans, kSize, regular, std::move(caption), {}, frame);
}

// The 7320-twip frame puts home at 120 and away at 7560, with 120 twips between them, so together
// they span 120 to 14880.
void side(std::vector<ElementDesign>& e, const std::string& s, float left, const char* caption) {
    const std::string frame = s + "Frame";
    e.push_back(control(Kind::Frame, frame, {left, 120, 7320, 6480}, kSans, kSize, bold, caption));
    e.push_back(text(s + "TeamLabel", frame, {120, 300, 700, kLine}, "Equipo"));
    e.push_back(box(s + "Team", frame, {840, 240, 4200, 285}));
    ElementDesign load = button(s + "Load", frame, {5160, 180, 2040, 360}, "Cargar lista guardada");
    // The button stays hidden until offerSaved finds a kept list for the typed name.
    load.visible = false;
    e.push_back(load);
    e.push_back(button(s + "Import", frame, {5160, 580, 2040, 360}, "Importar CSV..."));
    e.push_back(text(s + "HeadNumber", frame, {120, 1020, 600, kLine}, "N.º"));
    e.push_back(text(s + "HeadName", frame, {840, 1020, 3960, kLine}, "Nombre y apellidos"));
    e.push_back(text(s + "HeadKeeper", frame, {4860, 1020, 900, kLine}, "Portero"));
    e.push_back(text(s + "HeadCaptain", frame, {5880, 1020, 900, kLine}, "Capitán"));
    // The names built here, such as "homeNumber3" and "awayCaptain10", are the ones fillSide and
    // readSide address, so the counts must cover the rows they walk.
    for (int i = 1; i <= 10; ++i) {
        // Row tops run from 1300 to 1300 + 330 × 9 = 4270, so the tenth row ends at 4555, above
        // the officials' heading at 4700.
        const float top = 1300 + kRow * static_cast<float>(i - 1);
        const std::string n = std::to_string(i);
        e.push_back(box(s + "Number" + n, frame, {120, top, 600, 285}));
        e.push_back(box(s + "Name" + n, frame, {840, top, 3960, 285}));
        e.push_back(
            control(Kind::CheckBox, s + "Keeper" + n, {5100, top, 255, kLine}, kSans, kSize, regular, "", {}, frame));
        e.push_back(
            control(Kind::CheckBox, s + "Captain" + n, {6120, top, 255, kLine}, kSans, kSize, regular, "", {}, frame));
    }
    e.push_back(text(s + "HeadOfficials", frame, {120, 4700, 6000, kLine}, "Oficiales: cargo y nombre"));
    for (int i = 1; i <= 4; ++i) {
        // The fourth official's row begins at 4980 + 990 = 5970 and ends at 6255, inside the
        // frame's 6480 height.
        const float top = 4980 + kRow * static_cast<float>(i - 1);
        const std::string n = std::to_string(i);
        e.push_back(box(s + "Role" + n, frame, {120, top, 1800, 285}));
        e.push_back(box(s + "Official" + n, frame, {2040, top, 4200, 285}));
    }
}

// The 15000-twip width holds the two side frames; the lower frames span 120 to 14880 to match
// them.
WindowDesign build() {
    WindowDesign w;
    w.name = "planilla";
    w.title = "Planilla del partido";
    w.width = 15000;
    w.height = 9120;
    w.background = 0xF0F0F0;
    w.framed = true;
    w.scaled = false;
    auto& e = w.elements;
    side(e, "home", 120, "Local");
    side(e, "away", 7560, "Visita");

    // The match sheet's heading, all optional.
    e.push_back(control(Kind::Frame, "detailsFrame", {120, 6720, 14760, 660}, kSans, kSize, bold,
                        "Acta del partido (opcional)"));
    const struct {
        const char *label, *box, *caption;
        float left, labelWidth, boxWidth;
    } details[] = {{"competitionLabel", "competition", "Competición", 120, 1020, 3480},
                   {"matchDateLabel", "matchDate", "Fecha", 4740, 540, 1440},
                   {"placeLabel", "place", "Lugar", 6840, 540, 3360},
                   {"rulesLabel", "rules", "Reglamento", 10860, 960, 2760}};
    for (const auto& d : details) {
        e.push_back(text(d.label, "detailsFrame", {d.left, 300, d.labelWidth, kLine}, d.caption));
        // Each box sits 60 twips right of its label: competition's box starts at 120 + 1020 + 60 =
        // 1200 and ends at 4680, before the date label at 4740.
        e.push_back(box(d.box, "detailsFrame", {d.left + d.labelWidth + 60, 260, d.boxWidth, 285}));
    }
    e.push_back(control(Kind::Frame, "marksFrame", {120, 7500, 14760, 900}, kSans, kSize, bold,
                        "Jugador de cada gol y tarjeta"));
    ElementDesign list =
        control(Kind::ComboBox, "markList", {120, 320, 9360, 315}, kSans, kSize, regular, "", {}, "marksFrame");
    e.push_back(list);
    e.push_back(text("markNumberLabel", "marksFrame", {9600, 360, 600, kLine}, "N.º"));
    e.push_back(box("markNumber", "marksFrame", {10200, 320, 720, 285}));
    e.push_back(button("markAssign", "marksFrame", {11160, 280, 1560, 360}, "Asignar"));

    // The note is two lines tall for the longer import and load messages.
    ElementDesign note = label("sheetNote", {120, 8580, 10800, kLine * 2}, kSans, kSize, regular, colors::black, "");
    e.push_back(note);
    e.push_back(button("sheetAccept", "", {11280, 8520, 1680, 450}, "Aceptar"));
    e.push_back(button("sheetCancel", "", {13200, 8520, 1680, 450}, "Cancelar"));
    return w;
}

}  // namespace

const WindowDesign& planillaDesign() {
    // The design is built once, on the first call, and the same object is returned after that.
    static const WindowDesign d = build();
    return d;
}

}  // namespace tabrino
