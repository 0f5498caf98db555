#pragma once
// Two connected sockets inside this process, for a relay: one end is
// handed to a server as if a client had connected, the other is written
// by the relay. The caller owns both; both are null when the system gave
// none.
#include <QTcpSocket>
#include <utility>

namespace tabrino::qt {

using SocketPair = std::pair<QTcpSocket*, QTcpSocket*>;

// The system's own pair where it has one (a local socket pair on Linux),
// else a loopback connection.
SocketPair connectedSocketPair();

// Through the loopback, on every system: a listener on a free port takes
// exactly the one connection made to it.
SocketPair loopbackSocketPair();

}  // namespace tabrino::qt
