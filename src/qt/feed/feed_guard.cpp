/*
 * Guards the feed's TCP side with two parts. GuardedTcpServer counts open connections in total and
 * per client address, refuses any connection past those counts, and gives each accepted socket a
 * byte cap, a deadline for the first reply and a lifetime. relayThroughFrameCheck puts a
 * ClientFrameCheck between a page's socket and a local socket pair. Only clean chunks reach the
 * server's end of the pair. The counts sit in a shared block that the sockets' destroyed handlers
 * also hold.
 */
#include "qt/feed/feed_guard.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

#include "qt/services/socket_pair.h"

namespace tabrino::qt {

namespace {

// An IPv4 client seen through a dual-stack socket counts as itself.
QString addressKey(const QHostAddress& a) {
    bool v4 = false;
    const quint32 ip = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip).toString() : a.toString();
}

}  // namespace

// Held through a shared_ptr so the lambdas that decrement it can keep it alive after the server is
// gone.
struct GuardedTcpServer::Counts {
    int open = 0;
    std::map<QString, int> perAddress;
};

GuardedTcpServer::GuardedTcpServer(ConnectionLimits limits, QObject* parent)
    : QTcpServer(parent), limits_(limits), counts_(std::make_shared<Counts>()) {}

GuardedTcpServer::~GuardedTcpServer() = default;

int GuardedTcpServer::open() const { return counts_->open; }

// Looks the address up under the same key incomingConnection stores, so both forms of an IPv4
// client find one entry.
int GuardedTcpServer::openFrom(const QHostAddress& a) const {
    const auto it = counts_->perAddress.find(addressKey(a));
    return it == counts_->perAddress.end() ? 0 : it->second;
}

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    // A socket that cannot take the descriptor was never counted, so deleting it leaves the counts
    // as they were.
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const QString from = addressKey(socket->peerAddress());
    // A refused socket is dropped before it is counted, and the decrement below is never connected
    // for it. With the default total of 64, the connection that would be the 65th is refused.
    if (counts_->open >= limits_.total || openFrom(socket->peerAddress()) >= limits_.perAddress) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++counts_->open;
    ++counts_->perAddress[from];
    // The counts outlive the server if a socket goes after it.
    connect(socket, &QObject::destroyed, [counts = counts_, from] {
        --counts->open;
        if (--counts->perAddress[from] <= 0) counts->perAddress.erase(from);
    });
    if (limits_.maxBytes > 0) {
        // Connected before the reader it is handed to, so this sees every
        // chunk first.
        auto received = std::make_shared<qint64>(0);
        // The running total of bytes is kept per socket. Going past max aborts the connection,
        // which then ends through disconnected and destroyed like any other.
        connect(socket, &QTcpSocket::readyRead, socket, [socket, received, max = limits_.maxBytes] {
            *received += socket->bytesAvailable();
            if (*received > max) socket->abort();
        });
    }
    if (limits_.firstReplyMs > 0) {
        // A client that has not got a whole request out by then is too slow
        // or trickling on purpose; a real one takes milliseconds.
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, &QAbstractSocket::abort);
        // The server's first write stops the deadline, so it only bounds the wait for the first
        // reply.
        connect(socket, &QIODevice::bytesWritten, deadline, &QTimer::stop);
        deadline->start(limits_.firstReplyMs);
    }
    // Uses the socket as context, so the timer is dropped if the socket is already gone.
    if (limits_.lifetimeMs > 0) QTimer::singleShot(limits_.lifetimeMs, socket, [socket] { socket->abort(); });
    // deleteLater leads to destroyed, which gives the connection's slot back in the counts.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // When accepted is set, sockets go only to it and nextPendingConnection never sees them.
    if (accepted)
        accepted(socket);
    else
        addPendingConnection(socket);
}

// Runs as a state machine across chunks. First it collects the upgrade request up to the blank
// line, then it reads each frame header byte by byte and skips that frame's payload without
// looking at it. The state carries over between calls, so every byte the page sends must pass
// through one instance in order.
ClientFrameCheck::Verdict ClientFrameCheck::feed(const QByteArray& bytes) {
    constexpr qsizetype kMaxUpgradeRequest = 16 * 1024;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        if (!upgraded_) {
            // Scanned from a few bytes back, for an end split across chunks.
            const qsizetype from = std::max<qsizetype>(0, head_.size() - 3);
            head_.append(bytes.mid(i));
            const qsizetype end = head_.indexOf("\r\n\r\n", from);
            // An unfinished request is Fine until it passes 16 KiB, and then it is Garbled.
            if (end < 0) return head_.size() > kMaxUpgradeRequest ? Verdict::Garbled : Verdict::Fine;
            // The bytes after the blank line are always the tail of this chunk. For example, with
            // n = 50, head_ of 60 bytes and the end at 36, rest = 20 and i = 30.
            const qsizetype rest = head_.size() - (end + 4);
            i = n - rest;
            upgraded_ = true;
            head_.clear();
            continue;
        }
        if (payloadLeft_ > 0) {
            // Payloads can span chunks; the remainder carries over in payloadLeft_.
            const quint64 skip = std::min<quint64>(payloadLeft_, static_cast<quint64>(n - i));
            payloadLeft_ -= skip;
            i += static_cast<qsizetype>(skip);
            continue;
        }
        head_.append(bytes[i++]);
        if (head_.size() < 2) continue;
        const auto second = static_cast<unsigned char>(head_[1]);
        // The mask bit is the high bit of the second header byte. An unmasked frame is rejected
        // before its length is even read.
        if (!(second & 0x80)) return Verdict::Unmasked;
        const unsigned len7 = second & 0x7f;
        // A 7-bit length of 126 is followed by a 16-bit length and 127 by a 64-bit one. The header
        // is complete only with the 4-byte mask key after that.
        const int extra = len7 == 126 ? 2 : len7 == 127 ? 8 : 0;
        if (head_.size() < 2 + extra + 4) continue;
        quint64 length = len7;
        if (extra) {
            length = 0;
            // The extended length is big-endian. For example, 0x01 0x00 after 126 gives 256.
            for (int k = 0; k < extra; ++k) length = (length << 8) | static_cast<unsigned char>(head_[2 + k]);
        }
        // A zero-length frame leaves payloadLeft_ at 0, so the next byte starts a new header.
        payloadLeft_ = length;
        head_.clear();
    }
    return Verdict::Fine;
}

// The page's socket is read here, and the returned end of the pair is what the WebSocket server
// gets. The page's replies come back through the pair.
QTcpSocket* relayThroughFrameCheck(QTcpSocket* page) {
    const SocketPair pair = connectedSocketPair();
    QTcpSocket* tap = pair.first;
    QTcpSocket* server = pair.second;
    if (!tap) return nullptr;
    // Parented to the page, so the tap is deleted with the page's socket.
    tap->setParent(page);
    auto check = std::make_shared<ClientFrameCheck>();
    // Each chunk is checked before it is forwarded. A chunk that holds an unmasked frame is not
    // forwarded at all, not even the bytes before that frame.
    QObject::connect(page, &QIODevice::readyRead, tap, [page, tap, check] {
        const QByteArray bytes = page->readAll();
        switch (check->feed(bytes)) {
            case ClientFrameCheck::Verdict::Fine: tap->write(bytes); return;
            case ClientFrameCheck::Verdict::Unmasked:
                // Close, status 1002 (protocol error), as the protocol asks.
                page->write(QByteArray("\x88\x02\x03\xea", 4));
                page->disconnectFromHost();
                tap->abort();
                return;
            case ClientFrameCheck::Verdict::Garbled:
                page->abort();
                tap->abort();
                return;
        }
    });
    // What the server sends back is copied to the page unchecked.
    QObject::connect(tap, &QIODevice::readyRead, page, [page, tap] { page->write(tap->readAll()); });
    // Either side going closes the other.
    QObject::connect(tap, &QAbstractSocket::disconnected, page, [page] { page->disconnectFromHost(); });
    // The tap is aborted rather than closed, since nothing on it is waiting to be flushed.
    QObject::connect(page, &QAbstractSocket::disconnected, tap, [tap] { tap->abort(); });
    return server;
}

}  // namespace tabrino::qt
