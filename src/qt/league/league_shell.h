#pragma once
// Results sent to the league's broker while the match runs: the link to the
// broker on its own threads, fed from the match record and the public board,
// and one small word on the operator window about the connection (never on
// the public windows). Made only when a broker is set.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "app/program.h"
#include "feed/public_state.h"
#include "league/broker_settings.h"
#include "league/league_link.h"
#include "league/mosquitto/mosquitto_client.h"
#include "league/results_switch.h"

class QLabel;

namespace tabrino::qt {

class Shell;

class LeagueShell : public QObject, public ProgramListener {
    Q_OBJECT

public:
    LeagueShell(Program& p, Shell& shell, const league::BrokerSettings& settings, const std::string& recordPath,
                const std::string& markPath);
    ~LeagueShell() override;

    // Before the match starts (which may begin a new record): what the
    // broker has not acknowledged is kept aside.
    void keepUnsent() { link_.keepUnsent(); }
    // Connects in the background; false with the reason in Spanish.
    bool start(std::string& why);
    // The connection's word as last shown.
    std::string word() const { return league::statusWord(status_); }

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
    league::LinkStatus status_ = league::LinkStatus::Connecting;
};

// The link the settings window switches on and off: a LeagueShell while
// results are on, nothing at all while they are off.
class ShellLink : public league::ResultsSwitch::Link {
public:
    ShellLink(Program& p, Shell& shell, std::string recordPath, std::string markPath)
        : p_(p), shell_(shell), recordPath_(std::move(recordPath)), markPath_(std::move(markPath)) {}
    // Made before the match starts, so what was not sent is kept aside first.
    void prepare(const league::BrokerSettings& s);
    bool start(const league::BrokerSettings& s, std::string& why) override;
    void stop() override;
    bool running() const override { return running_; }
    std::string word() const override { return league_ ? league_->word() : std::string(); }

private:
    Program& p_;
    Shell& shell_;
    std::string recordPath_, markPath_;
    league::BrokerSettings prepared_;
    std::unique_ptr<LeagueShell> league_;
    bool running_ = false;
};

// The settings from the user's file and `--broker URL` over them; problems
// (a broken file, a bad address) in `why`, in Spanish.
// `fileBroken`: the user's file could not be read.
league::BrokerSettings brokerSettingsFor(const QStringList& args, std::string& why, bool& fileBroken);

}  // namespace tabrino::qt
