#pragma once
// The MQTT client the results go through, as the rest of the program needs
// it. It keeps its own thread: it connects, reconnects after a drop, and
// reports back through the callbacks, called on that thread.
#include <functional>
#include <string>

namespace tabrino::league {

struct LinkOptions {
    std::string host;
    int port = 1883;
    bool tls = false;
    std::string caFile;  // empty with tls: the system's authorities
    std::string user, password;
    std::string clientId;
    std::string willTopic, willPayload;  // retained, QoS 1
    int keepAliveSeconds = 10;
};

enum class LinkProblem { None, BadLogin, Refused, Tls, Unreachable };

class MqttClient {
public:
    virtual ~MqttClient() = default;
    // Starts connecting in the background; false with the reason in
    // Spanish when the options cannot even be tried (a CA file missing).
    virtual bool start(const LinkOptions& o, std::string& why) = 0;
    // Says goodbye to the broker (the will is not sent) and ends its thread.
    virtual void stop() = 0;
    // Hands a message over without waiting; its id, or 0 when refused.
    virtual int publish(const std::string& topic, const std::string& payload, int qos, bool retain) = 0;

    // A link came up (None) or an attempt failed for a known reason.
    std::function<void(LinkProblem)> onConnect;
    std::function<void()> onDisconnect;
    // The broker holds the message with this id (QoS 1).
    std::function<void(int)> onAcknowledged;
};

}  // namespace tabrino::league
