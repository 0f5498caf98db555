/*
 * Keeps the paired devices and turns each connection's messages into replies: receive parses a
 * message and hands it to pairing, greeting, acting or answering. act only queues an allowed
 * action; runPending later runs the queue through the catalogue while marking the acting device,
 * so a question opened meanwhile reaches that device. A device's lastSeq, laterFrom and lastReply
 * together decide whether a number is run, put off or answered again, and onChange tells the
 * operator's side after pairings, revocations, runs and a closed pairing.
 */
#include "table/table.h"

#include "actions/run.h"
#include "table/messages.h"

namespace tabrino::table {

namespace {

const char* const kNotPaired = "Este dispositivo no está emparejado: pida un código al operador.";
const char* const kRevoked = "El operador retiró este dispositivo: pida un código nuevo.";

// Printable characters only, at most `max` of them, whole UTF-8 sequences.
std::string cleanName(const std::string& raw, std::size_t max) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < raw.size() && chars < max;) {
        const auto c = static_cast<unsigned char>(raw[i]);
        // Sequence length from the lead byte's top bits: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3,
        // 11110xxx 4; a stray continuation byte or any other lead gives 0 and ends the name there,
        // keeping what came before.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > raw.size()) break;
        bool whole = true;
        // Each following byte must be 10xxxxxx; a broken or cut-off sequence also ends the name.
        for (std::size_t k = 1; k < len; ++k) whole &= (static_cast<unsigned char>(raw[i + k]) >> 6) == 2;
        if (!whole) break;
        // Control bytes and DEL are dropped without counting toward max; multibyte characters are
        // kept as they are.
        if (len > 1 || (c >= 0x20 && c != 0x7f)) {
            out.append(raw, i, len);
            ++chars;
        }
        i += len;
    }
    // Spaces are trimmed only after the cut, so " ab" with max 2 keeps " a" and returns "a".
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

DeviceView viewOf(const Device& d) { return {d.name, roleName(d.role), actionsOf(d.role), d.lastSeq}; }

}  // namespace

Table::Table(Program& p, RandomSource& random) : p_(p), random_(random), pairing_(random) {}

std::string Table::hex(const Token& t) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : t) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<Token> Table::parseToken(std::string_view text) {
    // Exactly 32 lowercase hex digits; uppercase or any other character is refused, so only the
    // form hex writes reads back. Each pair builds one byte, high digit first: "0a" gives 10.
    if (text.size() != 32) return std::nullopt;
    Token t{};
    for (std::size_t i = 0; i < 32; ++i) {
        const char c = text[i];
        int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0) return std::nullopt;
        t[i / 2] = static_cast<std::uint8_t>(t[i / 2] << 4 | v);
    }
    return t;
}

Device* Table::find(int id) {
    for (Device& d : devices_)
        if (d.id == id) return &d;
    return nullptr;
}

Device* Table::byToken(const Token& t) {
    // Every token is compared whole, whatever matches: the time taken says
    // nothing of how close a guess came.
    Device* found = nullptr;
    for (Device& d : devices_) {
        std::uint8_t diff = 0;
        for (std::size_t i = 0; i < t.size(); ++i) diff |= static_cast<std::uint8_t>(t[i] ^ d.token[i]);
        if (diff == 0) found = &d;
    }
    return found;
}

const Device* Table::acting() const {
    for (const Device& d : devices_)
        if (d.id == acting_) return &d;
    return nullptr;
}

bool Table::revoke(int id) {
    Device* d = find(id);
    // An already revoked device gives false, so onChange fires once per device; the device stays
    // in the list, flagged.
    if (!d || d->revoked) return false;
    d->revoked = true;
    // What it sent and is still waiting is not run either.
    std::erase_if(pending_, [id](const Pending& p) { return p.device == id; });
    if (onChange) onChange();
    return true;
}

Table::Receipt Table::receive(Session& s, std::string_view bytes) {
    // Oversized or unparsable messages close the connection after the error reply.
    if (bytes.size() > kMaxMessageBytes) return {{errorMessage("Mensaje demasiado largo.")}, true};
    const auto m = parse(bytes);
    if (!m) return {{errorMessage("Mensaje no válido.")}, true};
    switch (m->type) {
        case Message::Type::Pair: return pair(s, m->code, m->name);
        case Message::Type::Hello: return hello(s, m->token);
        case Message::Type::Act: return act(s, m->seq, m->action);
        case Message::Type::Answer: {
            Device* d = find(s.device);
            // An answer from an unpaired or revoked session closes it; one that matches no open
            // question is dropped without a reply.
            if (!d || d->revoked) return {{errorMessage(d ? kRevoked : kNotPaired, true)}, true};
            // Only the device asked, and only the question still open.
            if (question_ && question_->device == d->id && question_->id == m->question && onAnswer) onAnswer(m->yes);
            return {};
        }
    }
    return {};
}

Table::Receipt Table::pair(Session& s, const std::string& code, const std::string& name) {
    const Pairing::Attempt a = pairing_.attempt(code, now());
    // A closed pairing ends this connection and tells the operator's side; a plain wrong code
    // leaves the connection open for another try.
    if (a.verdict == Pairing::Verdict::Closed) {
        if (onChange) onChange();
        return {{errorMessage("Emparejamiento cerrado un minuto tras cinco códigos incorrectos.")}, true};
    }
    if (a.verdict == Pairing::Verdict::Wrong) return {{errorMessage("Código incorrecto.")}, false};
    Device d;
    d.id = nextId_++;
    d.role = a.role;
    d.name = cleanName(name, kMaxName);
    // A name left empty by cleaning falls back to the device number, e.g. "Dispositivo 3".
    if (d.name.empty()) d.name = "Dispositivo " + std::to_string(d.id);
    // The token goes out once, in hex, in the paired reply; later connections present it in a
    // hello.
    random_.fill(d.token.data(), d.token.size());
    devices_.push_back(d);
    s.device = d.id;
    if (onChange) onChange();
    return {{pairedMessage(hex(d.token), viewOf(d))}, false};
}

Table::Receipt Table::hello(Session& s, const std::string& token) {
    const auto t = parseToken(token);
    Device* d = t ? byToken(*t) : nullptr;
    if (!d) return {{errorMessage(kNotPaired, true)}, true};
    if (d->revoked) return {{errorMessage(kRevoked, true)}, true};
    s.device = d->id;
    return {{welcomeMessage(viewOf(*d))}, false};
}

bool Table::withinRate(Device& d) {
    const std::int64_t t = now();
    while (!d.recent.empty() && t - d.recent.front() >= 1000) d.recent.pop_front();
    if (static_cast<int>(d.recent.size()) >= kActionsPerSecond) return false;
    d.recent.push_back(t);
    return true;
}

Table::Receipt Table::act(Session& s, std::int64_t seq, const std::string& id) {
    Device* d = find(s.device);
    if (!d) return {{errorMessage(kNotPaired, true)}, true};
    if (d->revoked) return {{errorMessage(kRevoked, true)}, true};
    if (seq <= d->lastSeq) {
        // Sent again after a lost connection, or replayed: never run twice.
        if (seq == d->lastSeq && !d->lastReply.empty()) return {{d->lastReply}, false};
        return {{ackMessage(seq, true, "Ya recibida", true)}, false};
    }
    // Over the rate an action is not taken, only put off: the page sends it
    // again. Numbers after it wait for it too, or it would arrive behind a
    // higher number and pass for one already taken.
    const actions::Action* a = actions::findAction(id);
    const bool mayRun = a && allows(d->role, a->id);
    // Refused actions use no rate slot, but they still wait behind a put-off number.
    if ((d->laterFrom != 0 && seq > d->laterFrom) || (mayRun && !withinRate(*d))) {
        // Keeps the lowest number put off: if 5 is over the rate, laterFrom is 5 and 6 waits too;
        // when 5 comes back within the rate it clears laterFrom and 6 may follow.
        if (d->laterFrom == 0 || seq < d->laterFrom) d->laterFrom = seq;
        return {{laterMessage(seq, "Demasiadas acciones seguidas: se envía de nuevo en un momento")}, false};
    }
    if (seq == d->laterFrom) d->laterFrom = 0;
    // The number is taken before the run, so a resend arriving while the action is queued is not
    // queued again.
    d->lastSeq = seq;
    d->lastReply.clear();
    std::string refusal;
    if (!a)
        refusal = "Acción desconocida";
    else if (!mayRun)
        refusal = std::string(a->label) + ": no corresponde al rol " + roleName(d->role);
    if (!refusal.empty()) {
        d->lastReply = ackMessage(seq, false, refusal);
        return {{d->lastReply}, false};
    }
    // Allowed actions get no reply now; runPending sends their acknowledgement.
    pending_.push_back({d->id, seq, a});
    return {};
}

std::vector<Table::Delivery> Table::runPending() {
    std::vector<Delivery> out;
    // A call made while one is already running returns nothing, so no entry is taken by two loops.
    if (running_) return out;
    running_ = true;
    bool changed = false;
    // Stops while the program is busy or has exited, leaving the rest queued for a later call.
    while (!pending_.empty() && !p_.busy() && !p_.exited()) {
        const Pending next = pending_.front();
        pending_.pop_front();
        Device* d = find(next.device);
        // Actions of a device revoked since they arrived are dropped without a reply.
        if (!d || d->revoked) continue;
        acting_ = d->id;
        if (recorder_) recorder_->setActor(d->name, roleName(d->role));
        const actions::Result r = actions::run(p_, *next.action);
        if (recorder_) recorder_->setActor({}, {});
        acting_ = 0;
        d = find(next.device);  // the list may have changed meanwhile
        if (!d) continue;
        const bool ok = r.outcome == actions::Outcome::Done;
        d->lastAction = r.acknowledgement;
        const std::string reply = ackMessage(next.seq, ok, r.acknowledgement);
        // The reply is kept for resending only if no later number has been taken since.
        if (d->lastSeq == next.seq) d->lastReply = reply;
        out.push_back({d->id, reply});
        changed = true;
    }
    running_ = false;
    if (changed && onChange) onChange();
    return out;
}

std::optional<Table::Delivery> Table::openQuestion(const std::string& title, const std::string& text) {
    const Device* d = acting();
    // No device is acting outside runPending's run, so a question asked then returns nothing.
    if (!d) return std::nullopt;
    question_ = Question{nextQuestion_++, d->id};
    return Delivery{d->id, questionMessage(question_->id, title, text)};
}

std::optional<Table::Delivery> Table::closeQuestion() {
    if (!question_) return std::nullopt;
    const Question q = *question_;
    question_.reset();
    return Delivery{q.device, questionClosedMessage(q.id)};
}

}  // namespace tabrino::table
