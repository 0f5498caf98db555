#pragma once
// A port the system has free, with the next one free too (the feed takes
// both), on the loopback: the system chooses it (port 0), so runs side by
// side never meet on one.
#include <QHostAddress>
#include <QTcpServer>

namespace tabrino::test {

inline quint16 freePortPair() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTcpServer pages, updates;
        if (!pages.listen(QHostAddress::LocalHost, 0)) continue;
        const quint16 port = pages.serverPort();
        if (port < 65534 && updates.listen(QHostAddress::LocalHost, static_cast<quint16>(port + 1))) return port;
    }
    return 0;
}

}  // namespace tabrino::test
