#pragma once
// Results sent to the league's broker while the match runs: the link to the
// broker on its own threads, fed from the match record and the public board,
// and one small word on the operator window about the connection (never on
// the public windows). Made only when a broker is set.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <string>

#include "app/program.h"
#include "feed/public_state.h"
#include "league/broker_settings.h"
#include "league/league_link.h"
#include "league/mosquitto/mosquitto_client.h"

class QLabel;

namespace tabrino::qt {

class Shell;

class LeagueShell : public QObject, public ProgramListener {
    Q_OBJECT

public:
    LeagueShell(Program& p, Shell& shell, const league::BrokerSettings& settings, const std::string& recordPath,
                const std::string& markPath);
    ~LeagueShell() override;

    // Connects in the background; false with the reason in Spanish.
    bool start(std::string& why);

    void windowCreated(Window&) override {}
    void windowDestroyed(Window&) override {}
    void settled(const std::string& action) override;

private:
    void showStatus(league::LinkStatus s);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeWord();

    Program& p_;
    Shell& shell_;
    league::MosquittoClient client_;
    league::LeagueLink link_;
    PublicState board_;
    QTimer boardTimer_;
    QPointer<QLabel> word_;
};

// The settings from the user's file and `--broker URL` over them; problems
// (a broken file, a bad address) in `why`, in Spanish.
league::BrokerSettings brokerSettingsFor(const QStringList& args, std::string& why);
// The user's file: tabrino/resultados.conf in the configuration folder.
std::string brokerSettingsPath();

}  // namespace tabrino::qt
