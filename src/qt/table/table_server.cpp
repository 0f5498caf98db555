/*
 * Serves the officials' page and takes their WebSocket connections through hooks it installs on
 * the feed server. Each text message goes to the table, and the table's replies and deliveries go
 * back to the devices. sessions_ maps each accepted socket to its table session, where device 0
 * means not yet identified. Queued actions run from a queued call rather than from the socket's
 * signal, and state changes reach identified devices through one queued push. The destructor
 * removes the hooks and closes every socket.
 */
#include "qt/table/table_server.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRandomGenerator>
#include <QUrl>
#include <QWebSocket>

#include "qt/feed/feed_server.h"
#include "table/messages.h"

namespace tabrino::qt {

void SystemRandom::fill(std::uint8_t* out, std::size_t n) {
    QRandomGenerator* g = QRandomGenerator::system();
    // bounded(256u) gives a value from 0 to 255, one byte per call.
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(g->bounded(256u));
}

TableServer::TableServer(Program& p, FeedServer& feed, RandomSource& random, QObject* parent)
    : QObject(parent), p_(p), feed_(feed), table_(p, random) {
    // Registered so that settled is heard once a handler returns, which lets waiting actions
    // drain.
    p_.addListener(this, Hearing::Record);
    table_.onChange = [this] {
        if (changed) changed();
    };
    feed_.addRoutes = [this](QHttpServer& http) {
        http.route("/mesa", [this](const QHttpServerRequest& req, QHttpServerResponder&& r) {
            const auto method = req.method();
            // Off, the page is not there at all.
            if (!on_) {
                r.write(QByteArray("No encontrado\n"), "text/plain; charset=utf-8",
                        QHttpServerResponder::StatusCode::NotFound);
                return;
            }
            if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) {
                r.write(QByteArray("Solo lectura\n"), "text/plain; charset=utf-8",
                        QHttpServerResponder::StatusCode::MethodNotAllowed);
                return;
            }
            const QByteArray body = tablePage();
            r.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
            r.writeHeaders({{"Content-Type", "text/html; charset=utf-8"},
                            {"Content-Length", QByteArray::number(body.size())},
                            {"Cache-Control", "no-store"},
                            {"X-Content-Type-Options", "nosniff"},
                            {"Referrer-Policy", "no-referrer"}});
            // HEAD gets the same headers, including the page's full Content-Length, but an empty
            // body.
            r.writeBody(method == QHttpServerRequest::Method::Head ? QByteArray() : body);
        });
    };
    feed_.claimSocket = [this](QWebSocket* s) { return claim(s); };
}

TableServer::~TableServer() {
    p_.removeListener(this);
    feed_.addRoutes = nullptr;
    feed_.claimSocket = nullptr;
    closeAll();
}

void TableServer::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    if (on) {
        state_ = std::make_unique<PublicState>(p_);
        state_->setOnStale([this] {
            // pushScheduled_ stays true until pushState runs, so many stale notices in one turn
            // lead to a single push.
            if (pushScheduled_) return;
            pushScheduled_ = true;
            QMetaObject::invokeMethod(this, &TableServer::pushState, Qt::QueuedConnection);
        });
        state_->json();  // arms the stale notice
    } else {
        closeAll();
        state_.reset();
    }
    if (changed) changed();
}

QString TableServer::pageAddress() const {
    const auto all = feed_.addresses();
    // With no address known, it falls back to the loopback address and the feed's port.
    QString base =
        all.empty() ? QStringLiteral("http://127.0.0.1:%1/").arg(feed_.port()) : QString::fromStdString(all.front());
    return base + QStringLiteral("mesa");
}

void TableServer::closeAll() {
    // The map is copied and cleared first, so nothing is erased from it while it is walked.
    // disconnect(this) runs before abort, so the socket's disconnected handler no longer fires for
    // these sockets.
    auto all = sessions_;
    sessions_.clear();
    for (auto& [s, session] : all) {
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
}

bool TableServer::claim(QWebSocket* s) {
    // Returning false leaves the socket to the feed. Returning true means this class has taken it,
    // whether it accepted or refused it.
    if (s->requestUrl().path() != QLatin1String("/mesa")) return false;
    auto refuse = [s](const QString& why) {
        s->close(QWebSocketProtocol::CloseCodePolicyViolated, why);
        s->deleteLater();
        return true;
    };
    if (!on_) return refuse(QStringLiteral("Mesa en red apagada"));
    // Only the page this program served may drive the match: a page of
    // another site open on the same phone cannot.
    const QUrl origin(s->origin());
    const QUrl asked = s->requestUrl();
    // port(80) reads an origin with no port as 80. With feed port 8080, the origin host:8080 is
    // accepted and host alone is refused. The host must also match the host the socket asked for,
    // ignoring case.
    if (origin.scheme() != QLatin1String("http") || origin.port(80) != feed_.port() ||
        origin.host().compare(asked.host(), Qt::CaseInsensitive) != 0)
        return refuse(QStringLiteral("Origen no permitido"));
    // The count is checked before this socket is added, so the 33rd connection is refused.
    if (connections() >= kMaxConnections) return refuse(QStringLiteral("Demasiados dispositivos"));
    s->setMaxAllowedIncomingFrameSize(table::kMaxMessageBytes);
    s->setMaxAllowedIncomingMessageSize(table::kMaxMessageBytes);
    // Parented to the server, so sockets still open are deleted with it.
    s->setParent(this);
    sessions_[s] = {};
    connect(s, &QWebSocket::textMessageReceived, this, [this, s](const QString& text) { received(s, text); });
    connect(s, &QWebSocket::binaryMessageReceived, this, [s] { s->abort(); });
    connect(s, &QWebSocket::disconnected, this, [this, s] {
        sessions_.erase(s);
        s->deleteLater();
    });
    return true;
}

void TableServer::received(QWebSocket* s, const QString& text) {
    auto it = sessions_.find(s);
    if (it == sessions_.end()) return;
    const QByteArray bytes = text.toUtf8();
    // The device before this message lets a first identification be noticed below, when it goes
    // from 0 to a device.
    const int before = it->second.device;
    const table::Table::Receipt r = table_.receive(it->second, std::string_view(bytes.constData(), bytes.size()));
    for (const std::string& m : r.replies) s->sendTextMessage(QString::fromStdString(m));
    if (r.close) {
        // Erased before closing, so no later message on this socket reaches the table.
        sessions_.erase(it);
        s->close(QWebSocketProtocol::CloseCodePolicyViolated);
        s->deleteLater();
        return;
    }
    // Shown itself just now: the board as it is.
    if (before == 0 && it->second.device != 0 && state_) s->sendTextMessage(QString::fromStdString(state_->json()));
    // Run from the event loop, not inside this socket's own signal: an
    // action that asks a question waits there, and the answer comes on this
    // same socket, which does not signal again while its handler runs.
    if (table_.hasPending()) scheduleDrain();
}

void TableServer::scheduleDrain() {
    // Many messages in one turn lead to one drain, because the flag is cleared only when the
    // queued call runs.
    if (drainScheduled_) return;
    drainScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            drainScheduled_ = false;
            drain();
        },
        Qt::QueuedConnection);
}

void TableServer::drain() {
    const auto deliveries = table_.runPending();
    for (const auto& d : deliveries) sendTo(d.device, d.message);
    // afterAction runs only when something was delivered and the program has not exited.
    if (!deliveries.empty() && afterAction && !p_.exited()) afterAction();
}

void TableServer::settled(const std::string&) {
    // Actions that came while a handler waited on its question run once it
    // has returned, in the order they came.
    if (table_.hasPending()) scheduleDrain();
}

void TableServer::sendTo(int device, const std::string& message) {
    const QString text = QString::fromStdString(message);
    // A device may hold several connections, and each of them gets the message.
    for (auto& [s, session] : sessions_)
        if (session.device == device) s->sendTextMessage(text);
}

void TableServer::revoke(int device) {
    if (!table_.revoke(device)) return;
    const QString text =
        QString::fromStdString(table::errorMessage("El operador retiró este dispositivo: pida un código nuevo.", true));
    // erase returns the next iterator, so one device's connections are removed in a single pass.
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        if (it->second.device != device) {
            ++it;
            continue;
        }
        QWebSocket* s = it->first;
        it = sessions_.erase(it);
        s->sendTextMessage(text);
        s->close(QWebSocketProtocol::CloseCodePolicyViolated);
        s->deleteLater();
    }
}

void TableServer::pushState() {
    pushScheduled_ = false;
    // Once switched off, state_ is gone and a push already queued does nothing.
    if (!state_) return;
    const QString text = QString::fromStdString(state_->json());
    for (auto& [s, session] : sessions_)
        if (session.device != 0) s->sendTextMessage(text);
}

}  // namespace tabrino::qt
