/*
 * Converts between the frame's fields and BrokerSettings, checking each field with a Spanish
 * reason. ResultsSwitch::apply saves changed settings, then stops the link when it is running with
 * changed settings or is now disabled. Finally it starts the link when it is enabled and not
 * running. FileStore moves an unreadable file aside before its first save.
 */
#include "league/results_switch.h"

#include <cstdio>

namespace tabrino::league {

namespace {

// An all-blank text gives an empty string.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

ResultsFields fieldsOf(const BrokerSettings& s) {
    ResultsFields f;
    if (!s.host.empty()) {
        f.address = (s.tls ? "mqtts://" : "mqtt://") + s.host;
        f.port = std::to_string(s.port);
    }
    f.user = s.user;
    f.competition = s.competition;
    f.rink = s.rink;
    f.on = s.enabled();
    return f;
}

bool settingsFrom(const ResultsFields& f, const BrokerSettings& kept, BrokerSettings& out, std::string& why) {
    BrokerSettings s = kept;
    const std::string address = trim(f.address), port = trim(f.port);
    // An empty address is allowed only with the switch off, and it clears the host.
    if (address.empty()) {
        if (f.on) {
            why = "Escriba la dirección del servidor de resultados, por ejemplo mqtts://resultados.federacion.org.";
            return false;
        }
        s.host.clear();
    } else {
        const auto scheme = address.find("://");
        // The scheme is stripped before the checks; without "://" the whole address is checked.
        const std::string rest = scheme == std::string::npos ? address : address.substr(scheme + 3);
        // The password would be shown back in the address; the topics have their own boxes.
        if (rest.find('@') != std::string::npos) {
            why = "Escriba el usuario y la clave en sus casillas, no en la dirección del servidor.";
            return false;
        }
        if (rest.find('/') != std::string::npos) {
            why =
                "La dirección del servidor lleva solo mqtt:// o mqtts:// y el nombre del servidor; la competición "
                "y la pista van en sus casillas.";
            return false;
        }
        if (!applyBrokerUrl(address, s, why)) return false;
    }
    if (!port.empty()) {
        int v = 0;
        // At most five digits keeps stoi in range; "70000" passes the digit check but fails the
        // range check.
        bool ok = port.size() <= 5;
        for (char c : port) ok = ok && c >= '0' && c <= '9';
        if (ok) v = std::stoi(port);
        if (!ok || v < 1 || v > 65535) {
            why = "El puerto del servidor de resultados no es válido: escriba un número entre 1 y 65535.";
            return false;
        }
        s.port = v;
    } else if (!address.empty()) {
        s.port = s.tls ? 8883 : 1883;
    }
    const std::string competition = trim(f.competition), rink = trim(f.rink);
    if (!validIdentifier(competition) || !validIdentifier(rink)) {
        why = "La competición y la pista solo pueden llevar letras sin acentos, números, \"-\" y \"_\" (hasta 64).";
        return false;
    }
    s.competition = competition;
    s.rink = rink;
    s.user = trim(f.user);
    // An empty password box keeps the kept password, unless the user is empty too.
    if (!f.password.empty())
        s.password = f.password;
    else if (s.user.empty())
        s.password.clear();  // no login, no password
    // With no broker, on or off means nothing: kept as it was.
    s.on = s.host.empty() ? kept.on : f.on;
    out = s;
    return true;
}

// A failed check changes nothing. A failed save leaves current_ and the link untouched. If start
// fails, the new settings are already saved and current.
bool ResultsSwitch::apply(const ResultsFields& f, std::string& why) {
    BrokerSettings next;
    if (!settingsFrom(f, current_, next, why)) return false;
    if (next != current_ && !store_.save(next, why)) return false;
    // Decided before current_ changes. A running link with changed settings is stopped here, then
    // started again below with the new ones.
    const bool restart = link_.running() && next != current_;
    current_ = next;
    if (restart || !next.enabled()) link_.stop();
    if (next.enabled() && !link_.running() && !link_.start(next, why)) return false;
    return true;
}

bool FileStore::save(const BrokerSettings& s, std::string& why) {
    // The unreadable file is moved aside once, before the first save; broken_ is cleared whatever
    // rename gives.
    if (broken_) {
        // What could not be read stays for whoever wants to look at it.
        std::rename(path_.c_str(), (path_ + ".roto").c_str());
        broken_ = false;
    }
    return saveSettings(path_, s, why);
}

}  // namespace tabrino::league
