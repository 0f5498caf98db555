#include "league/broker_settings.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/files.h"

namespace tabrino::league {

namespace {

bool parsePort(const std::string& s, int& port) {
    if (s.empty() || s.size() > 5) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > 65535) return false;
    port = v;
    return true;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Percent-escapes in the user and password of an address ("%40" for "@").
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() + 0 && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

bool validIdentifier(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

bool applyBrokerUrl(const std::string& url, BrokerSettings& out, std::string& why) {
    BrokerSettings s = out;
    std::string rest;
    if (url.rfind("mqtt://", 0) == 0) {
        s.tls = false;
        rest = url.substr(7);
    } else if (url.rfind("mqtts://", 0) == 0) {
        s.tls = true;
        rest = url.substr(8);
    } else {
        why = "La dirección del servidor de resultados debe empezar por mqtt:// o mqtts://.";
        return false;
    }
    std::string path;
    if (const auto slash = rest.find('/'); slash != std::string::npos) {
        path = rest.substr(slash + 1);
        rest.erase(slash);
    }
    if (const auto at = rest.rfind('@'); at != std::string::npos) {
        const std::string who = rest.substr(0, at);
        rest.erase(0, at + 1);
        const auto colon = who.find(':');
        s.user = unescape(who.substr(0, colon));
        s.password = colon == std::string::npos ? std::string() : unescape(who.substr(colon + 1));
    }
    s.port = s.tls ? 8883 : 1883;
    if (const auto colon = rest.rfind(':'); colon != std::string::npos && rest.find(']') == std::string::npos) {
        if (!parsePort(rest.substr(colon + 1), s.port)) {
            why = "El puerto del servidor de resultados no es válido: escriba un número entre 1 y 65535.";
            return false;
        }
        rest.erase(colon);
    }
    if (rest.empty()) {
        why = "Falta el nombre del servidor de resultados en la dirección.";
        return false;
    }
    s.host = rest;
    if (!path.empty()) {
        const auto slash = path.find('/');
        const std::string comp = path.substr(0, slash);
        const std::string rink = slash == std::string::npos ? std::string() : path.substr(slash + 1);
        if (!validIdentifier(comp) || (!rink.empty() && !validIdentifier(rink))) {
            why = "La competición y la pista solo pueden llevar letras sin acentos, números, \"-\" y \"_\".";
            return false;
        }
        s.competition = comp;
        if (!rink.empty()) s.rink = rink;
    }
    out = s;
    return true;
}

std::string settingsText(const BrokerSettings& s) {
    std::ostringstream o;
    o << "# Resultados en vivo de Tabrino de Hockey\n"
      << "servidor = " << s.host << "\n"
      << "puerto = " << s.port << "\n"
      << "tls = " << (s.tls ? "si" : "no") << "\n"
      << "autoridad = " << s.caFile << "\n"
      << "usuario = " << s.user << "\n"
      << "clave = " << s.password << "\n"
      << "competicion = " << s.competition << "\n"
      << "pista = " << s.rink << "\n"
      << "publicar = " << (s.on ? "si" : "no") << "\n";
    return o.str();
}

BrokerSettings parseSettings(const std::string& text, std::string& why) {
    BrokerSettings s;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto broken = [&](const std::string& what) {
        why = "El archivo de resultados en vivo no se pudo leer (línea " + std::to_string(number) + ": " + what +
              "). Se usan los valores de fábrica: no se publica nada hasta que los corrija.";
        return BrokerSettings{};
    };
    while (std::getline(in, line)) {
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        const auto eq = t.find('=');
        if (eq == std::string::npos) return broken("falta el signo =");
        const std::string key = trim(t.substr(0, eq));
        const std::string value = trim(t.substr(eq + 1));
        if (key == "servidor") {
            s.host = value;
        } else if (key == "puerto") {
            if (!parsePort(value, s.port)) return broken("puerto no válido");
        } else if (key == "tls") {
            if (value != "si" && value != "no") return broken("tls debe ser si o no");
            s.tls = value == "si";
        } else if (key == "autoridad") {
            s.caFile = value;
        } else if (key == "usuario") {
            s.user = value;
        } else if (key == "clave") {
            s.password = value;
        } else if (key == "publicar") {
            if (value != "si" && value != "no") return broken("publicar debe ser si o no");
            s.on = value == "si";
        } else if (key == "competicion" || key == "pista") {
            if (!validIdentifier(value)) return broken(key + " no válida");
            (key == "pista" ? s.rink : s.competition) = value;
        } else {
            return broken("clave desconocida \"" + key + "\"");
        }
    }
    return s;
}

BrokerSettings loadSettings(const std::string& path, std::string& why) {
    if (path.empty()) return {};
    std::error_code missing;
    if (!std::filesystem::exists(platform::pathOf(path), missing)) return {};
    std::ifstream f(platform::pathOf(path), std::ios::binary);
    if (!f) {
        why = "No se pudo abrir " + path + ". Se usan los valores de fábrica: no se publica nada.";
        return {};
    }
    std::ostringstream all;
    all << f.rdbuf();
    return parseSettings(all.str(), why);
}

bool saveSettings(const std::string& path, const BrokerSettings& s, std::string& why) {
    // Written new (this user's alone) and put in place: a cut leaves the old
    // file or the new, and an older file made with wider rights goes with it.
    const std::string tmp = path + ".nuevo";
    const std::size_t slash = path.find_last_of("/\\");
    std::string reason;
    platform::removeFile(tmp);
    const bool ok = (slash == std::string::npos || platform::makeFolders(path.substr(0, slash), reason)) &&
                    platform::createDurably(tmp, settingsText(s), reason) == platform::CreateResult::Ok &&
                    platform::replace(tmp, path, reason);
    if (!ok) {
        why = "No se pudieron guardar los datos de resultados en vivo en " + path + " (" +
              (reason.empty() ? std::string("ya hay otro archivo en su lugar") : reason) + ").";
        platform::removeFile(tmp);
    }
    return ok;
}

}  // namespace tabrino::league
