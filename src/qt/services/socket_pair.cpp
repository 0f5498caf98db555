/*
 * Gives two sockets connected to each other inside this process. On Unix it first tries a
 * socketpair wrapped in two QTcpSocket objects; otherwise, or when that fails, it connects through
 * a temporary loopback listener. Each path returns a pair of nulls on failure, and on success the
 * caller owns both sockets.
 */
#include "qt/services/socket_pair.h"

#include <QTcpServer>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace tabrino::qt {

namespace {

#ifdef Q_OS_UNIX
SocketPair localSocketPair() {
    int fds[2];
    // Non-blocking suits Qt's event-driven sockets, and close-on-exec keeps the descriptors out of
    // any child process the program starts.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) return {};
    auto* a = new QTcpSocket;
    auto* b = new QTcpSocket;
    if (!a->setSocketDescriptor(fds[0]) || !b->setSocketDescriptor(fds[1])) {
        delete a;
        delete b;
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    return {a, b};
}
#endif

}  // namespace

SocketPair loopbackSocketPair() {
    constexpr int kWaitMs = 2000;  // the loopback answers in well under a millisecond
    QTcpServer listener;
    // Port 0 lets the system pick a free port, read back below with serverPort.
    if (!listener.listen(QHostAddress::LocalHost, 0)) return {};
    auto* near = new QTcpSocket;
    near->connectToHost(QHostAddress::LocalHost, listener.serverPort());
    if (!near->waitForConnected(kWaitMs)) {
        delete near;
        return {};
    }
    // Only our own connection is kept: another local program that found
    // the port first is turned away.
    while (listener.hasPendingConnections() || listener.waitForNewConnection(kWaitMs)) {
        QTcpSocket* far = listener.nextPendingConnection();
        if (!far) break;
        // The accepted socket whose peer port is near's local port is the connection near made;
        // any other is aborted.
        if (far->peerPort() == near->localPort()) {
            // The server is the parent of an accepted socket, so it is detached here; otherwise it
            // would be destroyed with the listener when this function returns.
            far->setParent(nullptr);
            return {near, far};
        }
        far->abort();
        delete far;
    }
    delete near;
    return {};
}

SocketPair connectedSocketPair() {
#ifdef Q_OS_UNIX
    // A null first socket means the local pair could not be made, so the loopback is tried.
    if (const SocketPair pair = localSocketPair(); pair.first) return pair;
#endif
    return loopbackSocketPair();
}

}  // namespace tabrino::qt
