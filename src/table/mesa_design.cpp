// The window `mesa` as designed: on the left the new device's role, its
// code, how long the code lasts, the QR code (painted by the shell from the
// text this window holds) and the page's address; on the right the paired
// devices, each with its role, its last action and "Retirar". A normal
// framed window on the operator's screen, not scaled.
#include "form/design_rows.h"
#include "table/pairing_desk.h"

namespace tabrino::table {

namespace {
using namespace rows;
constexpr const char* kSans = "MS Sans Serif";
constexpr float kSize = 8.25f;
constexpr float kLine = 255;
constexpr float kRowPitch = 420;
constexpr float kFirstRow = 720;

ElementDesign text(std::string name, Box b, std::string caption, Weight w = regular, Align a = Align::Left) {
    return label(std::move(name), b, kSans, kSize, w, colors::black, std::move(caption), a);
}

ElementDesign button(std::string name, Box b, std::string caption, std::string container = {}) {
    return control(Kind::Button, std::move(name), b, kSans, kSize, regular, std::move(caption), {},
                   std::move(container));
}

WindowDesign build() {
    WindowDesign w;
    w.name = "mesa";
    w.title = "Mesa en red: dispositivos de los oficiales";
    w.width = 10320;
    w.height = 8520;
    w.background = 0xF0F0F0;
    w.framed = true;
    w.scaled = false;
    auto& e = w.elements;

    e.push_back(
        control(Kind::Frame, "roleFrame", {120, 120, 3600, 1740}, kSans, kSize, bold, "Rol del nuevo dispositivo"));
    const struct {
        const char* name;
        Role role;
    } options[] = {{"roleTimekeeper", Role::Timekeeper},
                   {"roleScorer", Role::Scorer},
                   {"rolePossession", Role::Possession},
                   {"roleFull", Role::Full}};
    float top = 300;
    for (const auto& o : options) {
        ElementDesign d =
            control(Kind::OptionButton, o.name, {180, top, 3300, kLine}, kSans, kSize, regular, roleName(o.role));
        d.container = "roleFrame";
        d.checked = o.role == Role::Scorer;
        e.push_back(d);
        top += 345;
    }
    e.push_back(button("newCode", {120, 1980, 3600, 450}, "Nuevo código"));
    ElementDesign code = label("code", {120, 2520, 3600, 600}, kSans, 24, bold, colors::black, "", Align::Center);
    e.push_back(code);
    e.push_back(text("codeNote", {120, 3180, 3600, 3 * kLine}, ""));
    // The shell paints the code's QR image here from the text kept in the tooltip.
    e.push_back(text("qrCode", {120, 3960, 3600, 3600}, ""));
    e.push_back(text("address", {120, 7620, 3600, kLine}, "", regular, Align::Center));

    e.push_back(text("devicesLabel", {3960, 120, 6240, kLine}, "Dispositivos emparejados", bold));
    e.push_back(text("headName", {3960, 420, 2040, kLine}, "Nombre", bold));
    e.push_back(text("headRole", {6060, 420, 1320, kLine}, "Rol", bold));
    e.push_back(text("headLast", {7440, 420, 1920, kLine}, "Última acción", bold));
    for (int i = 1; i <= PairingDesk::kRows; ++i) {
        const float rowTop = kFirstRow + kRowPitch * static_cast<float>(i - 1);
        const std::string n = std::to_string(i);
        e.push_back(text("deviceName" + n, {3960, rowTop, 2040, kLine}, ""));
        e.push_back(text("deviceRole" + n, {6060, rowTop, 1320, kLine}, ""));
        e.push_back(text("deviceLast" + n, {7440, rowTop, 1920, kLine}, ""));
        ElementDesign revoke = button("revoke" + n, {9420, rowTop - 45, 780, 345}, "Retirar");
        revoke.visible = false;
        e.push_back(revoke);
    }
    e.push_back(text("devicesNote", {3960, kFirstRow + kRowPitch * PairingDesk::kRows, 6240, 2 * kLine}, ""));
    e.push_back(button("closeMesa", {8700, 7920, 1500, 420}, "Cerrar"));
    return w;
}

}  // namespace

const WindowDesign& mesaDesign() {
    static const WindowDesign d = build();
    return d;
}

}  // namespace tabrino::table
