#pragma once
// Where the results go: the broker, who this scoreboard is to it, and the
// competition and rink its topics are named after. Kept in a file of the
// user's configuration folder that only the user can read, because it
// holds the rink's password.
#include <string>

namespace tabrino::league {

struct BrokerSettings {
    std::string host;  // empty: results are not published at all
    int port = 1883;
    bool tls = false;
    std::string caFile;  // empty: the system's certificate authorities
    std::string user, password;
    std::string competition = "liga", rink = "pista1";
    bool on = true;  // switched off in the settings window, the rest is kept

    bool enabled() const { return on && !host.empty(); }
    bool operator==(const BrokerSettings&) const = default;
};

// Reads "mqtt://host[:port][/competicion/pista]" or "mqtts://..." (a user
// and password before an "@" as well) over `base`. False with the reason in
// Spanish when the address cannot be used; `out` is then left alone.
bool applyBrokerUrl(const std::string& url, BrokerSettings& out, std::string& why);

// A competition or rink name that can stand as one level of a topic:
// letters, digits, "-" and "_", at most 64.
bool validIdentifier(const std::string& s);

// The settings file's text (key = value lines) and back. A text that cannot
// be read gives the defaults and the reason in Spanish.
std::string settingsText(const BrokerSettings& s);
BrokerSettings parseSettings(const std::string& text, std::string& why);

// The file in the user's configuration folder ($XDG_CONFIG_HOME or
// ~/.config, then tabrino/resultados.conf).
std::string defaultSettingsPath();

// A missing file gives the defaults with no word; a broken one the defaults
// and one message.
BrokerSettings loadSettings(const std::string& path, std::string& why);
// Written whole or not at all, readable by its owner only (0600).
bool saveSettings(const std::string& path, const BrokerSettings& s, std::string& why);

}  // namespace tabrino::league
