// The frame "Resultados en vivo" of the settings window: the league's
// broker, who this rink is to it, and the switch. Below the window's other
// frames, in the row added for the program's own settings.
#include "form/design_rows.h"
#include "settings/settings.h"

namespace tabrino {

namespace {
using namespace rows;
// Every element of the frame uses this one font and size, so a change here restyles the whole
// frame.
constexpr const char* kSans = "MS Sans Serif";
constexpr float kSize = 8.25f;
// Captions are kLine tall and boxes kBox tall; caption() drops each caption 60 below the row top
// it is given, so a caption and a box given the same top line up on that row.
constexpr float kLine = 255, kBox = 285;
constexpr float kLabels = 120, kBoxes = 1140;  // the first column: captions, then boxes
// kRight is the right edge shared by the last box of each row. The port box starts at 4575 - 495 =
// 4080, the password and rink boxes are 4575 - 3015 = 1560 wide, and the button starts at 4575 -
// 1080 = 3495, so all of them end at 4575. That leaves 120 to the frame's 4695 width, the same
// margin as kLabels on the left.
constexpr float kRight = 4575;                 // where the boxes end

// Builds a caption inside Frame13 at top + 60 with the shared font, in black regular type.
ElementDesign caption(std::string name, float left, float top, float width, std::string text) {
    ElementDesign d =
        label(std::move(name), {left, top + 60, width, kLine}, kSans, kSize, regular, colors::black, std::move(text));
    d.container = "Frame13";
    return d;
}

// Builds an empty text box inside Frame13, kBox tall, with its hint given only as a tooltip.
ElementDesign box(std::string name, float left, float top, float width, std::string tooltip) {
    return control(Kind::TextBox, std::move(name), {left, top, width, kBox}, kSans, kSize, regular, "",
                   std::move(tooltip), "Frame13");
}
}  // namespace

// Appends the frame and its contents to the window design. The three rows of captions and boxes
// sit at tops 300, 615 and 930, 315 apart, and the switch row sits lower, around 1275 to 1320.
void appendResultsFrame(WindowDesign& w) {
    auto& e = w.elements;
    // The frame is 1680 tall, which holds the lowest element, the button, whose bottom is 1275 +
    // 330 = 1605.
    e.push_back(control(Kind::Frame, "Frame13", {3000, 8340, 4695, 1680}, kSans, kSize, regular, "Resultados en vivo"));
    e.push_back(caption("Label40", kLabels, 300, 1000, "Servidor"));
    e.push_back(box("Text40", kBoxes, 300, 2295, "mqtt://servidor, o mqtts://servidor para una conexión segura"));
    e.push_back(caption("Label41", 3540, 300, 540, "Puerto"));
    e.push_back(box("Text41", kRight - 495, 300, 495, "Vacío: 1883 con mqtt://, 8883 con mqtts://"));
    e.push_back(caption("Label42", kLabels, 615, 1000, "Usuario"));
    e.push_back(box("Text42", kBoxes, 615, 1215, "El usuario de esta pista en el servidor"));
    e.push_back(caption("Label43", 2475, 615, 540, "Clave"));
    e.push_back(box("Text43", 3015, 615, kRight - 3015, "La clave de esta pista en el servidor"));
    // e.back() is Text43, just pushed: the password box hides what is typed, and showKept in
    // results_frame.cpp also leaves it empty.
    e.back().masked = true;
    e.push_back(caption("Label44", kLabels, 930, 1000, "Competición"));
    e.push_back(box("Text44", kBoxes, 930, 1215, "Letras sin acentos, números, - y _"));
    e.push_back(caption("Label45", 2475, 930, 540, "Pista"));
    e.push_back(box("Text45", 3015, 930, kRight - 3015, "Letras sin acentos, números, - y _"));
    e.push_back(control(Kind::CheckBox, "Check10", {kLabels, 1320, 2115, kLine}, kSans, kSize, regular,
                        "Publicar resultados",
                        "Publicar el marcador y los sucesos del partido en el servidor de la liga", "Frame13"));
    // Starts as "apagado". showResultsState replaces it with the connection's state whenever the
    // settings window exists.
    e.push_back(caption("Label46", 2295, 1290, 1140, "apagado"));
    // The tooltip is set afterwards because caption() takes no tooltip argument.
    e.back().tooltip = "La conexión con el servidor de la liga";
    e.push_back(control(Kind::Button, "Command7", {kRight - 1080, 1275, 1080, 330}, kSans, kSize, regular, "Aplicar",
                        "Guardar y usar estos datos ahora", "Frame13"));
}

}  // namespace tabrino
