/*
 * Serves the live scoreboard over HTTP on one port and pushes it to open pages over a WebSocket on
 * the next port. start builds both listeners behind connection guards and registers the board,
 * overlay and JSON routes. It also creates the PublicState, whose stale callback queues a single
 * push. pushNow sends the JSON to every page in pages_; newPage adds each accepted page there and
 * sends it the state at once. stop tears all of this down, and the destructor calls it, so a
 * running server never outlives its owner's listeners.
 */
#include "qt/feed/feed_server.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>

namespace tabrino::qt {

FeedServer::FeedServer(Program& p, quint16 port, QHostAddress address, QObject* parent)
    : QObject(parent), p_(p), port_(port), address_(std::move(address)) {}

FeedServer::~FeedServer() { stop(); }

namespace {

// Builds the 405 reply for any method other than GET or HEAD; the Allow header tells the client
// which methods it may use instead.
QHttpServerResponse notAllowed() {
    QHttpServerResponse r(QByteArray("text/plain; charset=utf-8"), QByteArray("Solo lectura\n"),
                          QHttpServerResponse::StatusCode::MethodNotAllowed);
    r.setHeader("Allow", "GET, HEAD");
    return r;
}

// A client that asks for the connection to close is waiting for that close
// to know the reply is whole: it goes once the reply is written out.
void closeIfAsked(const QHttpServerRequest& req, QTcpSocket* socket) {
    if (socket && req.value("Connection").trimmed().compare("close", Qt::CaseInsensitive) == 0)
        socket->disconnectFromHost();
}

// GET gets the page; HEAD the same head with no body; anything else is
// refused, since nothing here can be changed from outside.
void serve(const QHttpServerRequest& req, QHttpServerResponder&& responder, const QByteArray& body,
           const QByteArray& mime) {
    const auto method = req.method();
    // The socket is taken before the responder is moved into a write, because afterwards the
    // responder can no longer be asked for it.
    QTcpSocket* const socket = responder.socket();
    if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) {
        notAllowed().write(std::move(responder));
        closeIfAsked(req, socket);
        return;
    }
    responder.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
    // Content-Length is the real body size for HEAD too, so a HEAD reply announces exactly what a
    // GET would send.
    responder.writeHeaders({{"Content-Type", mime},
                            {"Content-Length", QByteArray::number(body.size())},
                            {"Cache-Control", "no-store"},
                            {"X-Content-Type-Options", "nosniff"}});
    responder.writeBody(method == QHttpServerRequest::Method::Head ? QByteArray() : body);
    closeIfAsked(req, socket);
}

}  // namespace

bool FeedServer::start(std::string& why) {
    // Calling start twice is harmless: the second call keeps the listeners already open.
    if (running_) return true;
    const QString portText = QString::number(port_);
    // The WebSocket listens on port_ + 1, so 65535 would wrap to port 0 in the quint16 cast
    // further down. Port 0 itself would let the system pick a port that the published addresses
    // could not name.
    if (port_ == 0 || port_ == 65535) {
        why = QStringLiteral(
                  "El puerto %1 no sirve para publicar el marcador: elija uno entre 1 y 65534. "
                  "El partido sigue sin transmisión.")
                  .arg(portText)
                  .toStdString();
        return false;
    }
    // Shared failure path. It turns the socket's error text into the message for the operator,
    // singling out the "in use" case, and drops any server built so far so that a later start
    // begins from nothing.
    auto fail = [&](const QString& err, quint16 port) {
        const bool inUse = err.contains(QStringLiteral("in use"), Qt::CaseInsensitive);
        why = (inUse ? QStringLiteral("No se pudo publicar el marcador: el puerto %1 ya está en uso por otro "
                                      "programa. El partido sigue sin transmisión.")
                           .arg(port)
                     : QStringLiteral("No se pudo publicar el marcador en el puerto %1 (%2). El partido sigue "
                                      "sin transmisión.")
                           .arg(port)
                           .arg(err))
                  .toStdString();
        http_.reset();
        ws_.reset();
        return false;
    };

    // Every HTTP connection is bounded in total, per address, in request size, in time to the
    // first reply and in lifetime. httpLifetimeMs_ is read here, so setHttpLifetimeMs only takes
    // effect on the next start.
    auto* tcp = new GuardedTcpServer({.total = kMaxHttpConnections,
                                      .perAddress = kMaxHttpPerAddress,
                                      .maxBytes = kMaxRequestBytes,
                                      .firstReplyMs = kRequestMs,
                                      .lifetimeMs = httpLifetimeMs_});
    if (!tcp->listen(address_, port_)) {
        const QString err = tcp->errorString();
        // Nothing owns the guard yet when listen fails, so it is deleted here by hand.
        delete tcp;
        return fail(err, port_);
    }
    http_ = std::make_unique<QHttpServer>();
    http_->bind(tcp);  // the HTTP server takes it as a child
    // From here the guard is a child of the HTTP server and is destroyed with it when http_ is
    // reset.
    tcp->setParent(http_.get());

    const QByteArray html = "text/html; charset=utf-8";
    http_->route("/", [html](const QHttpServerRequest& req, QHttpServerResponder&& r) {
        serve(req, std::move(r), boardPage(), html);
    });
    http_->route("/overlay", [html](const QHttpServerRequest& req, QHttpServerResponder&& r) {
        serve(req, std::move(r), overlayPage(), html);
    });
    // The JSON is built from state_ each time a request arrives rather than when the route is
    // registered, so every request sees the current match.
    http_->route("/estado.json", [this](const QHttpServerRequest& req, QHttpServerResponder&& r) {
        serve(req, std::move(r), QByteArray::fromStdString(state_->json()), "application/json; charset=utf-8");
    });
    // Extra routes go in after the built-in ones and before the missing handler, which answers 404
    // for every path no route took.
    if (addRoutes) addRoutes(*http_);
    http_->setMissingHandler([](const QHttpServerRequest& req, QHttpServerResponder&& r) {
        QTcpSocket* const socket = r.socket();
        r.write(QHttpServerResponder::StatusCode::NotFound);
        closeIfAsked(req, socket);
    });

    // The WebSocket server listens through a guard of its own: pages stay
    // as long as they like, but only so many from one address, and each
    // page's frames pass the mask check on their way in.
    ws_ = std::make_unique<QWebSocketServer>(QStringLiteral("tabrino"), QWebSocketServer::NonSecureMode);
    ws_->setHandshakeTimeout(kHandshakeMs);
    ws_->setMaxPendingConnections(kMaxPages);
    // Only the total, per-address and handshake-time limits are set for pages. The total leaves
    // room for kMaxPages pages plus as many connections as HTTP allows, for example 200 + 64 =
    // 264.
    pagesTcp_ = std::make_unique<GuardedTcpServer>(ConnectionLimits{
        .total = kMaxPages + kMaxHttpConnections, .perAddress = kMaxPagesPerAddress, .firstReplyMs = kHandshakeMs});
    // Each accepted page is relayed through the frame check, and the WebSocket server only sees
    // the relay's end. When no relay can be made, the page is dropped at once.
    pagesTcp_->accepted = [this](QTcpSocket* page) {
        QTcpSocket* toServer = relayThroughFrameCheck(page);
        if (!toServer) {
            page->abort();
            return;
        }
        ws_->handleConnection(toServer);
    };
    if (!pagesTcp_->listen(address_, static_cast<quint16>(port_ + 1))) {
        const QString err = pagesTcp_->errorString();
        pagesTcp_.reset();
        return fail(err, port_ + 1);
    }
    connect(ws_.get(), &QWebSocketServer::newConnection, this, &FeedServer::newPage);

    // The state is created last, once both listeners are up, so a failed start leaves no stale
    // callback behind.
    state_ = std::make_unique<PublicState>(p_);
    state_->setOnStale([this] { schedulePush(); });
    running_ = true;
    return true;
}

void FeedServer::stop() {
    if (!running_) return;
    running_ = false;
    // Each page is disconnected from this object before it is aborted. Otherwise its disconnected
    // handler would erase it from pages_ while this loop is walking that vector.
    for (QWebSocket* s : pages_) {
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    pages_.clear();
    pagesTcp_.reset();
    ws_.reset();
    http_.reset();
    state_.reset();
}

std::vector<std::string> FeedServer::addresses() const {
    std::vector<std::string> out;
    const QString port = QString::number(port_);
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : iface.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
            if (address_ != QHostAddress::Any && address_ != QHostAddress::AnyIPv4 && a != address_) continue;
            out.push_back(QStringLiteral("http://%1:%2/").arg(a.toString(), port).toStdString());
        }
    }
    // No network at all: the board still shows in a browser on this computer.
    if (out.empty()) out.push_back(QStringLiteral("http://127.0.0.1:%1/").arg(port).toStdString());
    return out;
}

void FeedServer::schedulePush() {
    // Coalesces every change made while one handler runs: later stale notifications find the flag
    // set and queue nothing more.
    if (pushScheduled_) return;
    pushScheduled_ = true;
    // After the running handler has returned: one message for everything it changed.
    QMetaObject::invokeMethod(this, &FeedServer::pushNow, Qt::QueuedConnection);
}

void FeedServer::pushNow() {
    // The flag is cleared first so that a change made after this point can queue the next push.
    pushScheduled_ = false;
    if (!running_) return;
    const QString text = QString::fromStdString(state_->json());
    // Nothing new since the last push (a direct push beat the queued one).
    if (state_->version() == pushedVersion_) return;
    pushedVersion_ = state_->version();
    for (QWebSocket* s : pages_) s->sendTextMessage(text);
    // afterPush is told how many pages were reached. A push that returned early above does not
    // call it.
    if (afterPush) afterPush(static_cast<int>(pages_.size()));
}

void FeedServer::newPage() {
    // Drains every pending connection in one call, since a single newConnection signal can stand
    // for several.
    while (ws_ && ws_->hasPendingConnections()) {
        QWebSocket* s = ws_->nextPendingConnection();
        if (!s) break;
        // A socket the officials' devices claim is theirs alone; it is not counted against
        // kMaxPages.
        if (claimSocket && claimSocket(s)) continue;
        if (static_cast<int>(pages_.size()) >= kMaxPages) {
            s->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Demasiadas pantallas"));
            s->deleteLater();
            continue;
        }
        // Pages only listen: anything they send is ignored, and a big frame
        // closes them.
        s->setMaxAllowedIncomingFrameSize(1024);
        s->setMaxAllowedIncomingMessageSize(1024);
        // The page becomes a child of this object, so any page still open when the server is
        // destroyed goes with it.
        s->setParent(this);
        pages_.push_back(s);
        connect(s, &QWebSocket::disconnected, this, [this, s] {
            pages_.erase(std::remove(pages_.begin(), pages_.end(), s), pages_.end());
            s->deleteLater();
        });
        // A new page receives the full state at once instead of staying blank until the next
        // change.
        s->sendTextMessage(QString::fromStdString(state_->json()));
    }
}

}  // namespace tabrino::qt
