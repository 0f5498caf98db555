#pragma once
// The MQTT client on libmosquitto: its own network thread
// (mosquitto_loop_start) connects, reconnects after a drop and hears the
// broker's acknowledgements; publishing only queues the message.
#include <condition_variable>
#include <mutex>
#include <thread>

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

    void firstConnect(LinkOptions o);

    mosquitto* m_ = nullptr;
    // Until the first attempt gets going (a venue without internet fails it
    // at once, and the library only retries links it once had).
    std::thread starter_;
    std::mutex startLock_;
    std::condition_variable startCv_;
    bool stopping_ = false;
};

}  // namespace tabrino::league
