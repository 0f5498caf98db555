#pragma once
// What keeps one client, or one slow or broken client, from holding the
// feed: connections bounded in all and per address, a request that must be
// answered soon after it connects, and page frames that must be masked.
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <functional>
#include <map>
#include <memory>

class QTcpSocket;

namespace tabrino::qt {

// Zero means "no bound" for every field but the counts.
struct ConnectionLimits {
    int total = 64;
    int perAddress = 8;
    qint64 maxBytes = 0;   // received in the connection's life
    int firstReplyMs = 0;  // until the server has written something back
    int lifetimeMs = 0;    // the whole connection
};

// Accepts a connection only within its limits and drops it when it breaks
// one. Accepted sockets are handed to `accepted`, or queued for
// nextPendingConnection() when it is not set.
class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit GuardedTcpServer(ConnectionLimits limits, QObject* parent = nullptr);
    ~GuardedTcpServer() override;
    int open() const;
    int openFrom(const QHostAddress& a) const;
    std::function<void(QTcpSocket*)> accepted;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Counts;
    ConnectionLimits limits_;
    std::shared_ptr<Counts> counts_;
};

// Follows the bytes a page sends on its WebSocket (the upgrade request,
// then frames) only to see that every frame is masked, as a client's must
// be; the server library takes unmasked ones.
class ClientFrameCheck {
public:
    enum class Verdict { Fine, Unmasked, Garbled };
    Verdict feed(const QByteArray& bytes);

private:
    bool upgraded_ = false;
    QByteArray head_;  // the upgrade request so far, then the frame header so far
    quint64 payloadLeft_ = 0;
};

// Puts the check between a page and the WebSocket server: the page's socket
// is read here, and what it sends goes on over a local socket pair to the
// server only while its frames are masked. Returns the server's end, or
// null when no pair could be made (the page is then dropped).
QTcpSocket* relayThroughFrameCheck(QTcpSocket* page);

}  // namespace tabrino::qt
