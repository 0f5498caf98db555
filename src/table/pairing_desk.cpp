/*
 * Runs the operator's side of device pairing. The settings window's check turns the host on or
 * off, its button opens `mesa`, and the buttons in `mesa` issue codes and revoke devices. Each of
 * these ends in refresh, which rewrites every field of `mesa` from the table's pairing state and
 * device list. pairingTimer also calls refresh while `mesa` is open, so the counts of seconds keep
 * moving. rows_ remembers which device id each row holds, so a revoke button acts on the device
 * that refresh last put there.
 */
#include "table/pairing_desk.h"

#include <algorithm>

namespace tabrino::table {

namespace {

const struct {
    const char* element;
    Role role;
} kRoleOptions[] = {{"roleTimekeeper", Role::Timekeeper},
                    {"roleScorer", Role::Scorer},
                    {"rolePossession", Role::Possession},
                    {"roleFull", Role::Full}};

// Rounds up so that a part second still shows: 1 ms gives "1", and 119001 ms gives "120".
std::string seconds(std::int64_t ms) { return std::to_string((ms + 999) / 1000); }

}  // namespace

PairingDesk::PairingDesk(Program& p, Table& table, Host host) : p_(p), table_(table), host_(std::move(host)) {
    p_.on("configuracion", "Check7", Event::Click, [this] {
        // showState sets this check itself, and the flag stops that change from being taken as the
        // operator's click.
        if (showingState_) return;
        Window& w = p_.win("configuracion");
        host_.switchOn(w["Check7"].checked());
        showState(w);
        refresh();
    });
    p_.on("configuracion", "Command3", Event::Click, [this] { open(); });
    p_.onWindow("mesa", WindowEvent::Load, [this] { refresh(); });
    p_.on("mesa", "newCode", Event::Click, [this] { newCode(); });
    for (int i = 1; i <= kRows; ++i)
        p_.on("mesa", "revoke" + std::to_string(i), Event::Click, [this, i] { revokeRow(i); });
    p_.on("mesa", "closeMesa", Event::Click, [this] { p_.unload("mesa"); });
    // The code's seconds left and a pairing closed by wrong codes, as they pass.
    p_.onTimer("pairingTimer", [this] { refresh(); });
    p_.addListener(this, Hearing::Show);
    // Windows that are already open when the desk is built get the same treatment as a newly
    // created one.
    for (Window* w : p_.windows()) windowCreated(*w);
}

PairingDesk::~PairingDesk() {
    p_.removeListener(this);
    // The timer's handler calls refresh on this object.
    p_.pairingTimer.setEnabled(false);
}

void PairingDesk::windowCreated(Window& w) {
    // Before the settings' own load, which knows nothing of the table.
    if (w.name() == "configuracion") showState(w);
}

void PairingDesk::windowDestroyed(Window& w) {
    if (w.name() == "mesa") p_.pairingTimer.setEnabled(false);
}

void PairingDesk::showState(Window& w) {
    const bool on = host_.isOn();
    showingState_ = true;
    if (w["Check7"].checked() != on) w["Check7"].setChecked(on);
    showingState_ = false;
    w["Command3"].setEnabled(on);
}

void PairingDesk::open() {
    if (Window* open = p_.existing("mesa")) {
        open->show();
    } else {
        // On the operator's screen, never a public one; not modal.
        Window& w = p_.win("mesa");
        const float screenW = static_cast<float>(p_.svc.monitors.screenWidthTwips());
        const float screenH = static_cast<float>(p_.svc.monitors.screenHeightTwips());
        // Centred on the screen, but a window larger than the screen is kept at the left and top
        // edges rather than at a negative position.
        w.setLeft(std::max(0.0f, (screenW - w.width()) / 2));
        w.setTop(std::max(0.0f, (screenH - w.height()) / 2));
        w.show();
    }
    p_.pairingTimer.setEnabled(true);
    refresh();
}

void PairingDesk::newCode() {
    Window& w = p_.win("mesa");
    Role role = Role::Scorer;
    for (const auto& o : kRoleOptions)
        if (w[o.element].checked()) role = o.role;
    table_.newCode(role);
    refresh();
}

void PairingDesk::revokeRow(int row) {
    // Rows are 1-based. A row beyond the devices that refresh last listed does nothing.
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    const int id = rows_[static_cast<std::size_t>(row - 1)];
    // A revoke callback given by the host takes precedence over revoking straight through the
    // table.
    if (host_.revoke)
        host_.revoke(id);
    else
        table_.revoke(id);
    refresh();
}

std::string PairingDesk::qrText() const {
    const Window* w = p_.existing("mesa");
    return w ? (*w)["qrCode"].tooltip() : std::string();
}

void PairingDesk::refresh() {
    Window* found = p_.existing("mesa");
    if (!found) return;
    Window& w = *found;
    Pairing& pairing = table_.pairing();
    const std::int64_t now = table_.nowMs();
    const auto offer = pairing.offer(now);
    const bool on = host_.isOn();
    const std::string page = host_.pageAddress ? host_.pageAddress() : std::string();
    std::string code, note, qr;
    // Exactly one note applies, checked in this order: host off, pairing closed after wrong codes,
    // a live code, or no code. Only a live code produces QR text.
    if (!on) {
        note = "La mesa en red está apagada: márquela en Configuraciones.";
    } else if (pairing.closed(now)) {
        code = "------";
        note = "Emparejamiento cerrado por cinco códigos incorrectos seguidos: se abre de nuevo en " +
               seconds(pairing.closedUntil() - now) + " s.";
    } else if (offer) {
        code = offer->code;
        note = "Para un dispositivo con el rol «" + std::string(roleName(offer->role)) + "». Vale " +
               seconds(offer->expiresMs - now) + " s más.";
        // The phone's camera opens the page with the code filled in.
        qr = page + "#" + offer->code;
    } else {
        note = "Elija el rol y pulse «Nuevo código»; el código vale dos minutos y un dispositivo.";
    }
    w["code"].setText(code);
    w["codeNote"].setText(note);
    w["qrCode"].setTooltip(qr);
    w["address"].setText(page);
    w["newCode"].setEnabled(on && !pairing.closed(now));

    rows_.clear();
    int more = 0;
    // Revoked devices are skipped. The first kRows of the others, in the table's order, get rows,
    // and the rest are only counted in `more`.
    for (const Device& d : table_.devices()) {
        if (d.revoked) continue;
        if (static_cast<int>(rows_.size()) < kRows)
            rows_.push_back(d.id);
        else
            ++more;
    }
    for (int i = 1; i <= kRows; ++i) {
        const std::string n = std::to_string(i);
        const Device* d = nullptr;
        // Each row's device is looked up again by id. Rows past the listed devices stay blank,
        // with their Retirar button hidden.
        if (i <= static_cast<int>(rows_.size()))
            for (const Device& x : table_.devices())
                if (x.id == rows_[static_cast<std::size_t>(i - 1)]) d = &x;
        w["deviceName" + n].setText(d ? d->name : "");
        w["deviceRole" + n].setText(d ? roleName(d->role) : "");
        w["deviceLast" + n].setText(d ? d->lastAction : "");
        w["revoke" + n].setVisible(d != nullptr);
    }
    w["devicesNote"].setText(rows_.empty() ? "Ningún dispositivo emparejado."
                             : more > 0    ? "Y " + std::to_string(more) + " más: retire alguno para verlos."
                                           : "");
    if (w.shown() && onRefreshed) onRefreshed();
}

}  // namespace tabrino::table
