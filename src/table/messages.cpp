/*
 * Turns the table's WebSocket traffic into and out of JSON. parse checks an incoming frame's size,
 * shape, type and field kinds and fills a Message, or gives nullopt. Every outgoing builder goes
 * through dump, so replies are compact JSON with non-ASCII text kept as it is. device supplies the
 * shared body of the paired and welcome replies, and pageWords reads the program's replies back
 * the way the page does.
 */
#include "table/messages.h"

#include <nlohmann/json.hpp>

namespace tabrino::table {

namespace {

using nlohmann::json;

// Succeeds only for a string at `key` of at most `max` bytes. A longer string is still copied into
// `out` but fails the check, and parse then drops the whole message.
bool text(const json& j, const char* key, std::string& out, std::size_t max) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return out.size() <= max;
}

// Only a positive integer passes: 0, a negative number, 7.0 or "7" all fail.
bool number(const json& j, const char* key, std::int64_t& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    out = it->get<std::int64_t>();
    return out > 0;
}

std::string dump(const json& j) {
    // Invalid UTF-8 in a name is replaced rather than thrown over.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

json device(const DeviceView& d) {
    json list = json::array();
    for (const actions::Action* a : d.actions) list.push_back({{"id", a->id}, {"label", a->label}});
    return {{"name", d.name}, {"role", d.role}, {"actions", list}, {"last", d.last}};
}

}  // namespace

// The size limit is checked on the raw bytes before any parsing, and the parser runs without
// exceptions, so malformed input becomes a discarded value rather than a throw.
std::optional<Message> parse(std::string_view bytes) {
    if (bytes.size() > kMaxMessageBytes) return std::nullopt;
    const json j = json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::string type;
    if (!text(j, "t", type, 16)) return std::nullopt;
    Message m;
    if (type == "pair") {
        m.type = Message::Type::Pair;
        if (!text(j, "code", m.code, 16)) return std::nullopt;
        // The name is optional, but once present it must be a string of at most 200 bytes, or the
        // whole pair message is refused.
        if (j.contains("name") && !text(j, "name", m.name, 200)) return std::nullopt;
    } else if (type == "hello") {
        m.type = Message::Type::Hello;
        if (!text(j, "token", m.token, 64)) return std::nullopt;
    } else if (type == "act") {
        m.type = Message::Type::Act;
        if (!number(j, "seq", m.seq) || !text(j, "action", m.action, 64)) return std::nullopt;
    } else if (type == "answer") {
        m.type = Message::Type::Answer;
        const auto yes = j.find("yes");
        // Only a real JSON boolean counts as an answer: "yes":1 or "yes":"true" is refused.
        if (!number(j, "question", m.question) || yes == j.end() || !yes->is_boolean()) return std::nullopt;
        m.yes = yes->get<bool>();
    } else {
        return std::nullopt;
    }
    return m;
}

std::string pairedMessage(const std::string& token, const DeviceView& d) {
    json j = device(d);
    j["t"] = "paired";
    j["token"] = token;
    return dump(j);
}

std::string welcomeMessage(const DeviceView& d) {
    json j = device(d);
    j["t"] = "welcome";
    return dump(j);
}

std::string ackMessage(std::int64_t seq, bool ok, const std::string& text, bool repeat) {
    json j = {{"t", "ack"}, {"seq", seq}, {"ok", ok}, {"text", text}};
    // The key is written only when set, so a first ack carries no "repeat" at all.
    if (repeat) j["repeat"] = true;
    return dump(j);
}

std::string laterMessage(std::int64_t seq, const std::string& text) {
    return dump({{"t", "ack"}, {"seq", seq}, {"ok", false}, {"later", true}, {"text", text}});
}

std::string questionMessage(std::int64_t id, const std::string& title, const std::string& text) {
    return dump({{"t", "question"}, {"question", id}, {"title", title}, {"text", text}});
}

std::string questionClosedMessage(std::int64_t id) { return dump({{"t", "question_closed"}, {"question", id}}); }

std::string pairRequest(const std::string& code, const std::string& name) {
    return dump({{"t", "pair"}, {"code", code}, {"name", name}});
}

std::string actRequest(std::int64_t seq, const std::string& action) {
    return dump({{"t", "act"}, {"seq", seq}, {"action", action}});
}

// The feed's state has no "t" and gives empty words. Of the program's messages, only paired (its
// role) and ack or error (their text) give words.
std::string pageWords(std::string_view message) {
    const json m = json::parse(message, nullptr, false);
    if (!m.is_object() || !m.contains("t") || !m["t"].is_string()) return {};
    const std::string t = m["t"];
    if (t == "paired" && m.contains("role") && m["role"].is_string())
        return "Emparejado: " + m["role"].get<std::string>();
    if ((t == "ack" || t == "error") && m.contains("text") && m["text"].is_string()) return m["text"];
    return {};
}

std::string errorMessage(const std::string& text, bool forget) {
    json j = {{"t", "error"}, {"text", text}};
    if (forget) j["forget"] = true;
    return dump(j);
}

}  // namespace tabrino::table
