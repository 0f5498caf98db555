/*
 * Starts a headless Chromium with a throwaway profile, finds its DevTools WebSocket through the
 * DevToolsActivePort file the browser writes, and drives it with JSON commands over that socket.
 * call() tags each command with a rising id, sends it, and runs the Qt event loop until received()
 * has filed the reply under that id; messages without an id are events, and of these only binding
 * calls reach onSeen. open() needs a successful start(), and the other page methods take the
 * session it returns. Every wait is bounded through spinUntil, and the destructor stops the
 * process and removes the profile.
 */
#include "headless_browser.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>

namespace tabrino::test {

// Tests done() before each round, so a condition that is already true returns at once without
// touching the loop; otherwise each round handles events for up to 5 ms. waitFor passes a
// condition that is never true to get a pause of a little over its limit.
bool spinUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The short sleep stops the loop from spinning a core flat out, and it is skipped when the
        // events just handled met the condition.
        if (!done()) QThread::usleep(500);
    }
    return true;
}

QString HeadlessBrowser::executable() {
    // The first name found on the PATH wins; an empty result is what the tests check to skip.
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

// The socket is aborted first so no message arrives for a dying process; a browser that ignores
// terminate for 3 s is killed and given 3 s more.
HeadlessBrowser::~HeadlessBrowser() {
    if (socket_) socket_->abort();
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(3000)) {
            process_->kill();
            process_->waitForFinished(3000);
        }
    }
    // The browser leaves read-only folders in its profile; make them
    // removable so the temporary profile really goes.
    // The browser's helpers may still be leaving, and they leave read-only
    // folders: make them removable and try again for a moment.
    for (int i = 0; profile_ && i < 20; ++i) {
        // At most 20 rounds, 100 ms apart, so this loop gives up after about two seconds.
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwX"), profile_->path()});
        if (profile_->remove()) break;
        QThread::msleep(100);
    }
}

// Each failing step returns false with error_ set, and process_ and profile_ stay set, so the
// destructor still stops a half-started browser.
bool HeadlessBrowser::start(int limitMs) {
    const QString exe = executable();
    if (exe.isEmpty()) {
        error_ = QStringLiteral("chromium is not installed");
        return false;
    }
    // A fresh profile each run; its path goes to the browser below and is where the port file is
    // read from.
    profile_ = std::make_unique<QTemporaryDir>();
    process_ = std::make_unique<QProcess>();
    // Headless Chromium complains at length about the missing desktop bus.
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
    // Port 0: the browser picks a free debugging port and writes it to its
    // profile, so parallel tests never clash. No first-run work, no network
    // beyond what the pages ask for.
    process_->start(exe,
                    {QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                     QStringLiteral("--remote-debugging-port=0"), QStringLiteral("--remote-allow-origins=*"),
                     QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                     QStringLiteral("--disable-extensions"), QStringLiteral("--disable-renderer-backgrounding"),
                     QStringLiteral("--disable-background-timer-throttling"),
                     QStringLiteral("--disable-backgrounding-occluded-windows"),
                     QStringLiteral("--user-data-dir=") + profile_->path(), QStringLiteral("about:blank")});
    if (!process_->waitForStarted(5000)) {
        error_ = QStringLiteral("chromium did not start: ") + process_->errorString();
        return false;
    }
    // The browser writes the port on the first line of this file and the WebSocket path on the
    // second.
    QFile portFile(profile_->filePath(QStringLiteral("DevToolsActivePort")));
    QString wsPath;
    int port = 0;
    // The condition is also true when the browser has exited, to end the wait early; port then
    // stays 0 and the check below reports it.
    const bool found = spinUntil(
        [&] {
            if (process_->state() == QProcess::NotRunning) return true;
            if (!portFile.open(QIODevice::ReadOnly)) return false;
            const QList<QByteArray> lines = portFile.readAll().split('\n');
            portFile.close();
            // The file may be read while still being written: with fewer than two lines or an
            // empty second line, polling goes on.
            if (lines.size() < 2 || lines[1].isEmpty()) return false;
            port = lines[0].toInt();
            wsPath = QString::fromUtf8(lines[1]);
            return true;
        },
        limitMs);
    if (!found || port == 0) {
        error_ = QStringLiteral("chromium gave no debugging port");
        return false;
    }
    socket_ = std::make_unique<QWebSocket>();
    // Room for large single replies, such as a screenshot in base64.
    socket_->setMaxAllowedIncomingMessageSize(64 * 1024 * 1024);
    // Connected before open() so no message can arrive unheard.
    QObject::connect(socket_.get(), &QWebSocket::textMessageReceived, [this](const QString& m) { received(m); });
    socket_->open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(wsPath)));
    if (!spinUntil([&] { return socket_->state() == QAbstractSocket::ConnectedState; }, 5000)) {
        error_ = QStringLiteral("no DevTools connection");
        return false;
    }
    return true;
}

// Replies carry the id of their command and wait in replies_ for call() to take them. A message
// that is not a JSON object parses to an empty object and is dropped.
void HeadlessBrowser::received(const QString& message) {
    const QJsonObject o = QJsonDocument::fromJson(message.toUtf8()).object();
    if (o.contains(QStringLiteral("id"))) {
        replies_[o.value(QStringLiteral("id")).toInt()] = o;
        return;
    }
    // Events are dropped while onSeen is unset.
    if (o.value(QStringLiteral("method")).toString() == QStringLiteral("Runtime.bindingCalled") && onSeen) {
        const QJsonObject params = o.value(QStringLiteral("params")).toObject();
        onSeen(o.value(QStringLiteral("sessionId")).toString(), params.value(QStringLiteral("payload")).toString());
    }
}

// Gives the reply's result object, or an empty one when there is no socket, no answer in time or
// an error reply. error_ is set in the last two cases but never cleared here, so a caller that
// checks it must clear it first, as click() does.
QJsonObject HeadlessBrowser::call(const QString& method, const QJsonObject& params, const QString& session,
                                  int limitMs) {
    if (!socket_) return {};
    // Ids start at 1 and only rise, so one command's reply is never taken for another's.
    const int id = nextId_++;
    QJsonObject msg{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
    if (!session.isEmpty()) msg.insert(QStringLiteral("sessionId"), session);
    socket_->sendTextMessage(QString::fromUtf8(QJsonDocument(msg).toJson(QJsonDocument::Compact)));
    if (!spinUntil([&] { return replies_.count(id) > 0; }, limitMs)) {
        error_ = method + QStringLiteral(": no answer");
        return {};
    }
    QJsonObject reply = replies_[id];
    replies_.erase(id);
    if (reply.contains(QStringLiteral("error")))
        error_ = method + QStringLiteral(": ") +
                 QString::fromUtf8(QJsonDocument(reply.value(QStringLiteral("error")).toObject()).toJson());
    return reply.value(QStringLiteral("result")).toObject();
}

// A blank target comes first so that the page is navigated only once its runtime is enabled and
// its size is set. With flatten, the page's commands travel on this same socket addressed by
// sessionId, which is how call() sends them.
QString HeadlessBrowser::open(const QString& url, int width, int height) {
    const QJsonObject target =
        call(QStringLiteral("Target.createTarget"), {{QStringLiteral("url"), QStringLiteral("about:blank")}});
    const QString id = target.value(QStringLiteral("targetId")).toString();
    if (id.isEmpty()) return {};
    const QJsonObject attached = call(QStringLiteral("Target.attachToTarget"),
                                      {{QStringLiteral("targetId"), id}, {QStringLiteral("flatten"), true}});
    const QString session = attached.value(QStringLiteral("sessionId")).toString();
    if (session.isEmpty()) return {};
    call(QStringLiteral("Runtime.enable"), {}, session);
    call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
         {{QStringLiteral("width"), width},
          {QStringLiteral("height"), height},
          {QStringLiteral("deviceScaleFactor"), 1},
          {QStringLiteral("mobile"), false}},
         session);
    // The navigation's result is not checked; callers learn whether the page loaded through
    // waitFor.
    call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}}, session);
    return session;
}

// returnByValue asks for the value itself as JSON rather than a handle to it; when anything fails
// the lookups yield an undefined value, which toBool reads as false.
QJsonValue HeadlessBrowser::eval(const QString& session, const QString& expression, int limitMs) {
    const QJsonObject r =
        call(QStringLiteral("Runtime.evaluate"),
             {{QStringLiteral("expression"), expression}, {QStringLiteral("returnByValue"), true}}, session, limitMs);
    return r.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

// error_ is cleared before each event so an earlier failure does not count against this click; the
// loop stops at the first event that fails.
bool HeadlessBrowser::click(const QString& session, double x, double y) {
    for (const char* type : {"mousePressed", "mouseReleased"}) {
        error_.clear();
        call(QStringLiteral("Input.dispatchMouseEvent"),
             {{QStringLiteral("type"), QString::fromLatin1(type)},
              {QStringLiteral("x"), x},
              {QStringLiteral("y"), y},
              {QStringLiteral("button"), QStringLiteral("left")},
              {QStringLiteral("buttons"), 1},
              {QStringLiteral("clickCount"), 1}},
             session);
        if (!error_.isEmpty()) return false;
    }
    return true;
}

// Each eval may take up to 2 s, so a call begun just before the limit can overrun it by that much;
// with the 5000 ms default, about 20 ms pass between tries.
bool HeadlessBrowser::waitFor(const QString& session, const QString& expression, int limitMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limitMs) {
        if (eval(session, expression, 2000).toBool()) return true;
        spinUntil([] { return false; }, 20);
    }
    return false;
}

// With no data the decoded PNG is empty and the && stops before the file is opened, so nothing is
// written.
bool HeadlessBrowser::screenshot(const QString& session, const QString& path) {
    const QJsonObject r =
        call(QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), QStringLiteral("png")}}, session);
    const QByteArray png = QByteArray::fromBase64(r.value(QStringLiteral("data")).toString().toLatin1());
    QFile f(path);
    return !png.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(png) == png.size();
}

// Runtime.addBinding makes window.tabrinoSeen exist in the page; its calls come back as
// Runtime.bindingCalled events, which received() hands to onSeen.
bool HeadlessBrowser::addSeenBinding(const QString& session) {
    const QJsonObject r =
        call(QStringLiteral("Runtime.addBinding"), {{QStringLiteral("name"), QStringLiteral("tabrinoSeen")}}, session);
    return socket_ && socket_->isValid();
}

}  // namespace tabrino::test
