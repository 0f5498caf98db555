#pragma once
// The officials' table: the devices paired with the match, each with its
// role and its token, and the actions they send, taken in arrival order and
// run through the catalogue as a click runs them. Each device numbers its
// actions; a number already taken is never run again, so a page that sends
// again what it is unsure of after a lost connection changes nothing twice.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/catalog.h"
#include "app/program.h"
#include "platform/random_source.h"
#include "record/recorder.h"
#include "table/pairing.h"
#include "table/roles.h"

namespace tabrino::table {

using Token = std::array<std::uint8_t, 16>;

struct Device {
    int id = 0;
    std::string name;
    Role role = Role::Full;
    Token token{};
    bool revoked = false;
    std::int64_t lastSeq = 0;         // the highest sequence number taken
    std::int64_t laterFrom = 0;       // the first number told to come again later (0: none)
    std::string lastReply;            // the answer to it, sent again on request
    std::string lastAction;           // for the operator's list, in Spanish
    std::deque<std::int64_t> recent;  // when its last actions came, for the rate limit
};

class Table {
public:
    static constexpr int kActionsPerSecond = 10;
    static constexpr std::size_t kMaxName = 32;  // characters

    Table(Program& p, RandomSource& random);

    // The operator's side.
    Pairing& pairing() { return pairing_; }
    std::string newCode(Role role) { return pairing_.issue(role, now()); }
    // Paired devices, revoked ones included (flagged), in pairing order.
    const std::vector<Device>& devices() const { return devices_; }
    // Takes the device's rights away at once; false when there is none.
    bool revoke(int id);
    // Heard when a device is paired or revoked, or acts, or pairing closes.
    std::function<void()> onChange;

    // A connection of a device: who it has shown itself to be.
    struct Session {
        int device = 0;  // 0 until paired or greeted with a good token
    };
    struct Receipt {
        std::vector<std::string> replies;  // to this connection, in order
        bool close = false;                // after the replies
    };
    Receipt receive(Session& s, std::string_view bytes);

    // Runs the actions taken in, in arrival order, unless a handler of the
    // program is running (waiting on a question): they then wait for it to
    // return, as a tick does. Returns each device's answer.
    struct Delivery {
        int device;
        std::string message;
    };
    std::vector<Delivery> runPending();
    bool hasPending() const { return !pending_.empty(); }

    // The match record notes each device action's device and role.
    void recordTo(record::Recorder* recorder) { recorder_ = recorder; }

    // The device whose action runs now, or nullptr.
    const Device* acting() const;

    // A Yes/No question asked while a device's action runs goes to that
    // device too; the first answer, here or on the operator window, counts.
    std::optional<Delivery> openQuestion(const std::string& title, const std::string& text);
    // The question is over (answered either way): the device's box closes.
    std::optional<Delivery> closeQuestion();
    // The device's answer to the open question, told as it comes.
    std::function<void(bool yes)> onAnswer;

    std::int64_t nowMs() const { return now(); }
    static std::string hex(const Token& t);
    static std::optional<Token> parseToken(std::string_view hex);

private:
    std::int64_t now() const { return p_.svc.clock.nowMs(); }
    Device* find(int id);
    Device* byToken(const Token& t);
    Receipt pair(Session& s, const std::string& code, const std::string& name);
    Receipt hello(Session& s, const std::string& token);
    Receipt act(Session& s, std::int64_t seq, const std::string& action);
    bool withinRate(Device& d);

    struct Pending {
        int device;
        std::int64_t seq;
        const actions::Action* action;
    };

    Program& p_;
    RandomSource& random_;
    record::Recorder* recorder_ = nullptr;
    Pairing pairing_;
    std::vector<Device> devices_;
    std::deque<Pending> pending_;
    int nextId_ = 1;
    int acting_ = 0;
    bool running_ = false;
    struct Question {
        std::int64_t id;
        int device;
    };
    std::optional<Question> question_;
    std::int64_t nextQuestion_ = 1;
};

}  // namespace tabrino::table
