#pragma once
// The operator's side of the officials' table: the settings' frame "Mesa en
// red" (`Check7` switches it, `Command3` opens pairing) and the window
// `mesa`, where the operator picks a new device's role, reads its code and
// revokes paired devices. The window is the program's own, so the runner's
// commands reach it as they reach any other; the host (the shell, the
// runner) says how the table is switched and what revoking closes.
#include <functional>
#include <string>

#include "app/program.h"
#include "form/design.h"
#include "table/table.h"

namespace tabrino::table {

const WindowDesign& mesaDesign();

class PairingDesk : public ProgramListener {
public:
    static constexpr int kRows = 8;  // devices listed at once

    struct Host {
        // Switches the table on or off; returns whether it is on now.
        std::function<bool(bool on)> switchOn;
        std::function<bool()> isOn;
        // The page's address, "http://HOST:PORT/mesa".
        std::function<std::string()> pageAddress;
        // Takes a device's rights away (and its connections); the table's own revoke when empty.
        std::function<void(int device)> revoke;
    };

    PairingDesk(Program& p, Table& table, Host host);
    ~PairingDesk() override;

    // Shows `mesa` beside the board on the operator's screen.
    void open();
    // The window's texts from the table as it is now.
    void refresh();
    // Heard after each refresh of a shown window (the shell paints the QR code then).
    std::function<void()> onRefreshed;
    // The text the QR code encodes, empty while no code is on offer.
    std::string qrText() const;

    void windowCreated(Window& w) override;
    void windowDestroyed(Window& w) override;

private:
    void showState(Window& settings);
    void newCode();
    void revokeRow(int row);

    Program& p_;
    Table& table_;
    Host host_;
    bool showingState_ = false;
    std::vector<int> rows_;  // the device of each listed row
};

}  // namespace tabrino::table
