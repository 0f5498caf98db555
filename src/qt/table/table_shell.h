#pragma once
// The officials' table in the running program: the "Mesa en red" frame of
// the settings window switches it on and opens the pairing window, and a
// device's action leaves the timers re-armed as a click does.
#include <QObject>
#include <QPointer>

#include "app/program.h"
#include "qt/table/pairing_window.h"
#include "qt/table/shared_questions.h"
#include "qt/table/table_server.h"

namespace tabrino::qt {

class FeedServer;
class Shell;

class TableShell : public QObject, public ProgramListener {
    Q_OBJECT

public:
    TableShell(Program& p, Shell& shell, FeedServer& feed, SharedQuestions* questions = nullptr);
    ~TableShell() override;

    TableServer& server() { return server_; }
    // On: the feed is switched on too (the page lives on its server).
    void switchOn(bool on);
    void openPairing();
    PairingWindow* pairingWindow() const { return window_; }

    void windowCreated(Window& w) override;
    void windowDestroyed(Window&) override {}

private:
    void showState(Window& settings);

    Program& p_;
    Shell& shell_;
    SystemRandom random_;
    TableServer server_;
    QPointer<PairingWindow> window_;
};

}  // namespace tabrino::qt
