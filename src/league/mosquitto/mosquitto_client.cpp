/*
 * Implements the MQTT client on top of libmosquitto. start() configures a fresh handle with login,
 * last will, TLS and a reconnect back-off, then connects on a starter thread so that a slow name
 * lookup does not block the caller. Once a connect request succeeds, the library's network thread
 * takes over and its callbacks are turned into onConnect, onDisconnect and onAcknowledged calls.
 * stop() wakes and joins the starter under `startLock_` before disconnecting and destroying the
 * handle.
 */
#include "league/mosquitto/mosquitto_client.h"

#include <mosquitto.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

namespace tabrino::league {

namespace {

std::once_flag libraryReady;

}  // namespace

MosquittoClient::MosquittoClient() {
    // The library is set up once per process, however many clients are created.
    std::call_once(libraryReady, [] { mosquitto_lib_init(); });
}

MosquittoClient::~MosquittoClient() { stop(); }

bool MosquittoClient::start(const LinkOptions& o, std::string& why) {
    // Any handle from an earlier start is torn down first.
    stop();
    // A clean session is asked for, and `this` is passed as the user data the static callbacks get
    // back as `self`.
    m_ = mosquitto_new(o.clientId.empty() ? nullptr : o.clientId.c_str(), true, this);
    if (!m_) {
        why = "No se pudo preparar el cliente de resultados en vivo.";
        return false;
    }
    // Version 3.1.1 makes the connect return codes the ones connected() maps.
    mosquitto_int_option(m_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_connect_callback_set(m_, &MosquittoClient::connected);
    mosquitto_disconnect_callback_set(m_, &MosquittoClient::disconnected);
    mosquitto_publish_callback_set(m_, &MosquittoClient::published);
    mosquitto_log_callback_set(m_, &MosquittoClient::logged);
    // Back soon after a short drop, and no flood of attempts during a long one.
    mosquitto_reconnect_delay_set(m_, 1, 5, true);
    if (!o.user.empty()) mosquitto_username_pw_set(m_, o.user.c_str(), o.password.c_str());
    if (!o.willTopic.empty())
        mosquitto_will_set(m_, o.willTopic.c_str(), static_cast<int>(o.willPayload.size()), o.willPayload.data(), 1,
                           true);
    if (o.tls) {
        // Without a CA file the operating system's authorities are used; otherwise only the given
        // file is.
        const int rc = o.caFile.empty() ? mosquitto_int_option(m_, MOSQ_OPT_TLS_USE_OS_CERTS, 1)
                                        : mosquitto_tls_set(m_, o.caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            why = "No se pudo usar el certificado de la autoridad " + o.caFile +
                  " para la conexión segura con el servidor de resultados. El partido sigue sin publicar "
                  "resultados.";
            stop();
            return false;
        }
    }
    stopping_ = false;
    // Even the first attempt is made on a thread of its own: it looks the
    // broker's name up, which a venue with a dead internet link can hold
    // for many seconds, and the click that switched results on must not wait.
    starter_ = std::thread([this, o] { firstConnect(o); });
    return true;
}

void MosquittoClient::firstConnect(LinkOptions o) {
    std::unique_lock<std::mutex> l(startLock_);
    // Retries wait 0, 1, 2, 4, 5, 5, ... seconds, and a stop request ends any wait at once.
    for (int delay = 0;; delay = std::min(std::max(delay * 2, 1), 5)) {
        if (startCv_.wait_for(l, std::chrono::seconds(delay), [this] { return stopping_; })) return;
        // The lock is released during the connect call, which can block on the lookup, so stop()
        // can still set `stopping_`.
        l.unlock();
        const bool asked = mosquitto_connect_async(m_, o.host.c_str(), o.port, o.keepAliveSeconds) == MOSQ_ERR_SUCCESS;
        l.lock();
        if (asked) {
            // When a stop came during the connect call, the network thread is not started.
            if (!stopping_) mosquitto_loop_start(m_);
            return;
        }
    }
}

void MosquittoClient::stop() {
    if (!m_) return;
    {
        std::lock_guard<std::mutex> l(startLock_);
        stopping_ = true;
    }
    startCv_.notify_all();
    // The starter is joined before the handle is touched, so it cannot use `m_` after it is
    // destroyed.
    if (starter_.joinable()) starter_.join();
    mosquitto_disconnect(m_);
    mosquitto_loop_stop(m_, true);
    mosquitto_destroy(m_);
    m_ = nullptr;
}

int MosquittoClient::publish(const std::string& topic, const std::string& payload, int qos, bool retain) {
    if (!m_) return 0;
    int mid = 0;
    const int rc =
        mosquitto_publish(m_, &mid, topic.c_str(), static_cast<int>(payload.size()), payload.data(), qos, retain);
    // Zero means the message was refused; LeagueLink relies on that to stop sending until the next
    // connection.
    return rc == MOSQ_ERR_SUCCESS ? mid : 0;
}

void MosquittoClient::connected(mosquitto*, void* self, int rc) {
    auto* c = static_cast<MosquittoClient*>(self);
    if (!c->onConnect) return;
    // MQTT 3.1.1 refusals: 4 a bad user or password, 5 not authorised.
    c->onConnect(rc == 0 ? LinkProblem::None : rc == 4 || rc == 5 ? LinkProblem::BadLogin : LinkProblem::Refused);
}

void MosquittoClient::disconnected(mosquitto*, void* self, int) {
    auto* c = static_cast<MosquittoClient*>(self);
    if (c->onDisconnect) c->onDisconnect();
}

void MosquittoClient::published(mosquitto*, void* self, int mid) {
    auto* c = static_cast<MosquittoClient*>(self);
    if (c->onAcknowledged) c->onAcknowledged(mid);
}

// A failed handshake reaches no callback but the log.
void MosquittoClient::logged(mosquitto*, void* self, int level, const char* text) {
    auto* c = static_cast<MosquittoClient*>(self);
    // Only error-level log lines that mention OpenSSL are reported as a TLS problem.
    if (level == MOSQ_LOG_ERR && text && std::strstr(text, "OpenSSL") && c->onConnect) c->onConnect(LinkProblem::Tls);
}

}  // namespace tabrino::league
