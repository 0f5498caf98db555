#pragma once
// The MQTT client on libmosquitto: its own network thread
// (mosquitto_loop_start) connects, reconnects after a drop and hears the
// broker's acknowledgements; publishing only queues the message.
#include <mutex>

#include "league/mqtt_client.h"

struct mosquitto;

namespace tabrino::league {

class MosquittoClient : public MqttClient {
public:
    MosquittoClient();
    ~MosquittoClient() override;
    MosquittoClient(const MosquittoClient&) = delete;
    MosquittoClient& operator=(const MosquittoClient&) = delete;

    bool start(const LinkOptions& o, std::string& why) override;
    void stop() override;
    int publish(const std::string& topic, const std::string& payload, int qos, bool retain) override;

private:
    static void connected(mosquitto*, void* self, int rc);
    static void disconnected(mosquitto*, void* self, int rc);
    static void published(mosquitto*, void* self, int mid);
    static void logged(mosquitto*, void* self, int level, const char* text);

    mosquitto* m_ = nullptr;
    std::mutex lifetime_;
};

}  // namespace tabrino::league
