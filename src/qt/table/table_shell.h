#pragma once
// The officials' table in the running program: the server on the feed, the
// operator's pairing desk (the settings' frame "Mesa en red" and the window
// `mesa`, both the program's own windows) and, on that window, the QR code
// of the page's address and the code on offer. A device's action leaves
// the timers re-armed as a click does.
#include <QObject>
#include <QPointer>
#include <memory>

#include "app/program.h"
#include "qt/table/shared_questions.h"
#include "qt/table/table_server.h"
#include "table/pairing_desk.h"

class QLabel;

namespace tabrino::qt {

class FeedServer;
class Shell;

class TableShell : public QObject {
    Q_OBJECT

public:
    TableShell(Program& p, Shell& shell, FeedServer& feed, SharedQuestions* questions = nullptr);
    ~TableShell() override;

    TableServer& server() { return server_; }
    table::PairingDesk& desk() { return *desk_; }
    // On: the feed is switched on too (the page lives on its server).
    void switchOn(bool on);
    void openPairing() { desk_->open(); }

private:
    void paintQr();

    Program& p_;
    Shell& shell_;
    SystemRandom random_;
    TableServer server_;
    std::unique_ptr<table::PairingDesk> desk_;
    QPointer<QLabel> qr_;
    QString qrShown_;
};

}  // namespace tabrino::qt
