/*
 * Keeps the operator's feed choice, on or off and which port, in an INI file under the user's
 * config folder, and passes FeedPublisher calls on to FeedServer. The constructor reads the choice
 * once. start and stop write it again through keep, but only once the server's start has
 * succeeded.
 */
#include "qt/feed/feed_memory.h"

#include <QSettings>
#include <QStandardPaths>

#include "qt/feed/feed_code.h"
#include "qt/feed/feed_server.h"

namespace tabrino::qt {

namespace {

const QString kOn = QStringLiteral("transmision/activa");
const QString kPort = QStringLiteral("transmision/puerto");

}  // namespace

RememberedFeed::RememberedFeed(FeedServer& server)
    : server_(server),
      file_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/tabrino/ajustes.ini")),
      port_(server.port()) {
    const QSettings kept(file_, QSettings::IniFormat);
    // Reads as off when there is no file or no key.
    wanted_ = kept.value(kOn, false).toBool();
    bool ok = false;
    const uint port = kept.value(kPort).toUInt(&ok);
    // A port edited by hand out of range is left to the default.
    if (ok && port >= 1 && port <= 65534) port_ = static_cast<quint16>(port);
}

bool RememberedFeed::start(std::string& why) {
    // Returns before keep, so a failed start leaves the stored choice and port_ unchanged.
    if (!server_.start(why)) return false;
    // Takes the port the server actually started on.
    port_ = server_.port();
    keep(true);
    return true;
}

void RememberedFeed::stop() {
    server_.stop();
    keep(false);
}

bool RememberedFeed::running() const { return server_.running(); }

std::vector<std::string> RememberedFeed::addresses() const { return server_.addresses(); }

void RememberedFeed::showAddress() {
    if (!server_.running()) return;
    // Built once and then reused while it stays open. The address is chosen only when the window
    // is made.
    if (!codeWindow_) {
        // The first address is the venue's network one; the scorer's own
        // computer only when there is no network.
        const std::vector<std::string> all = server_.addresses();
        // No parent, so it opens as its own window. With no addresses, the label and QR code are
        // built from an empty string.
        codeWindow_ = new FeedCodeWindow(all.empty() ? QString() : QString::fromStdString(all.front()));
    }
    codeWindow_->show();
    codeWindow_->raise();
    codeWindow_->activateWindow();
}

void RememberedFeed::keep(bool on) {
    wanted_ = on;
    // Writes both keys each time, so the stored port follows the last successful start even when
    // the feed is switched off.
    QSettings kept(file_, QSettings::IniFormat);
    kept.setValue(kOn, on);
    kept.setValue(kPort, port_);
}

}  // namespace tabrino::qt
