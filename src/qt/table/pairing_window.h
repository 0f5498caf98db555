#pragma once
// The window `mesa`: pairing codes for the officials' devices and the list
// of paired devices with their role and last action, each revocable at
// once. A dialog of the operator window, never modal, never on a public
// screen.
#include <QWidget>
#include <map>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace tabrino::qt {

class TableServer;

class PairingWindow : public QWidget {
    Q_OBJECT

public:
    PairingWindow(TableServer& server, QWidget* board);
    // Brings it up beside the board, on the operator's screen.
    void showOnOperatorScreen();
    // Reads the code, the pairing state and the devices again.
    void refresh();

private:
    void newCode();

    TableServer& server_;
    QButtonGroup* roles_;
    QLabel* code_;
    QLabel* qr_;
    QLabel* expiry_;
    QLabel* address_;
    QTableWidget* devices_;
    QTimer* ticker_;
    QString shownCode_;
};

}  // namespace tabrino::qt
