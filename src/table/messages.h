#pragma once
// What an official's device and the program say to each other over the
// table's WebSocket: one small JSON object a message, its type under "t".
//
// device -> program
//   {"t":"pair","code":"123456","name":"Teléfono de Ana"}   use a pairing code
//   {"t":"hello","token":"<32 hex>"}                         a paired device comes back
//   {"t":"act","seq":7,"action":"home_goal"}                 one action of the catalogue
//   {"t":"answer","question":3,"yes":true}                   the answer to a question
// program -> device
//   {"t":"paired","token":...,"name":...,"role":...,"actions":[{"id","label"}...],"last":0}
//   {"t":"welcome", the same without the token}
//   {"t":"ack","seq":7,"ok":true,"text":"Gol local"}        "repeat":true for one already taken,
//                                                            "later":true for one to send again
//   {"t":"question","question":3,"title":...,"text":...} / {"t":"question_closed","question":3}
//   {"t":"error","text":...,"forget":true}                   the connection then closes;
//                                                            "forget": pair again
// and the board's public state as the feed sends it (it has no "t").
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/catalog.h"

namespace tabrino::table {

// A message over this closes its connection.
constexpr std::size_t kMaxMessageBytes = 1024;

struct Message {
    enum class Type { Pair, Hello, Act, Answer };
    Type type = Type::Hello;
    std::string code, name, token, action;
    std::int64_t seq = 0;
    std::int64_t question = 0;
    bool yes = false;
};

// nullopt for anything that is not one of the messages above, whole and
// with fields of the right kinds.
std::optional<Message> parse(std::string_view bytes);

struct DeviceView {
    std::string name;
    std::string role;
    std::vector<const actions::Action*> actions;
    std::int64_t last = 0;  // the last sequence number taken
};
std::string pairedMessage(const std::string& token, const DeviceView& d);
std::string welcomeMessage(const DeviceView& d);
std::string ackMessage(std::int64_t seq, bool ok, const std::string& text, bool repeat = false);
// Not taken now (the device's rate): the page keeps the action and sends it again.
std::string laterMessage(std::int64_t seq, const std::string& text);
std::string questionMessage(std::int64_t id, const std::string& title, const std::string& text);
std::string questionClosedMessage(std::int64_t id);
// `forget`: the device's token is no good any more (not paired, revoked).
std::string errorMessage(const std::string& text, bool forget = false);

// A device's own messages, as its page writes them.
std::string pairRequest(const std::string& code, const std::string& name);
std::string actRequest(std::int64_t seq, const std::string& action);
// The words the page shows for a message from the program; empty for the
// board's state and for what it shows no words for.
std::string pageWords(std::string_view message);

}  // namespace tabrino::table
