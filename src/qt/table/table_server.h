#pragma once
// The officials' devices on the feed's server: the page /mesa and its live
// connection (path /mesa on the feed's WebSocket port). Off until switched
// on; while off /mesa does not exist. Messages are taken on the
// user-interface thread in arrival order and actions run through the
// catalogue between ticks and clicks, never inside another handler.
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "app/program.h"
#include "feed/public_state.h"
#include "platform/random_source.h"
#include "table/table.h"

class QWebSocket;

namespace tabrino::qt {

class FeedServer;

// The operating system's generator, through Qt.
class SystemRandom : public RandomSource {
public:
    void fill(std::uint8_t* out, std::size_t n) override;
};

class TableServer : public QObject, public ProgramListener {
    Q_OBJECT

public:
    // At most this many device connections at once (pages of the feed have their own bound).
    static constexpr int kMaxConnections = 32;

    TableServer(Program& p, FeedServer& feed, RandomSource& random, QObject* parent = nullptr);
    ~TableServer() override;

    table::Table& table() { return table_; }
    bool on() const { return on_; }
    // Switching off closes every device's connection; the pairings stay
    // for the run, so switching on again lets them back.
    void setOn(bool on);
    // The page's address on the venue's network, "http://HOST:PORT/mesa".
    QString pageAddress() const;
    int connections() const { return static_cast<int>(sessions_.size()); }

    // A message to every connection of a device.
    void sendTo(int device, const std::string& message);
    // Takes the device's rights away and closes its connections.
    void revoke(int device);
    // Run after every device action (the shell re-arms its timers there).
    std::function<void()> afterAction;
    // Heard when the devices' list or their last actions change.
    std::function<void()> changed;

    // ProgramListener
    void windowCreated(Window&) override {}
    void windowDestroyed(Window&) override {}
    void settled(const std::string& action) override;

private:
    bool claim(QWebSocket* s);
    void received(QWebSocket* s, const QString& text);
    void drain();
    void scheduleDrain();
    void pushState();
    void closeAll();

    Program& p_;
    FeedServer& feed_;
    table::Table table_;
    std::unique_ptr<PublicState> state_;
    std::map<QWebSocket*, table::Table::Session> sessions_;
    bool on_ = false;
    bool drainScheduled_ = false;
    bool pushScheduled_ = false;
};

// The page, built into the program.
QByteArray tablePage();

}  // namespace tabrino::qt
