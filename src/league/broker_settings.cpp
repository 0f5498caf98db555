/*
 * Turns a results-server address into BrokerSettings, and reads and writes those settings as a key
 * = value text file. applyBrokerUrl and parseSettings both check competition and rink names with
 * validIdentifier and report problems as messages for the operator through `why`. On any parse
 * error loadSettings and parseSettings give the default settings instead of a partial result.
 * saveSettings writes a temporary file with owner-only rights, syncs it and renames it over the
 * old one, so an existing file is replaced whole or not at all.
 */
#include "league/broker_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tabrino::league {

namespace {

bool parsePort(const std::string& s, int& port) {
    // At most five digits keeps v at 99999 or below, so the sum cannot overflow; signs, spaces and
    // "0" are rejected.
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
    // A line of only blanks trims to an empty string and is then skipped as empty.
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Percent-escapes in the user and password of an address ("%40" for "@").
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A '%' needs two hex digits after it; "a%40b" gives "a@b", while a short or malformed
        // escape such as "%4" is copied as it stands.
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

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write counts as failure, so the loop cannot spin forever; partial writes
        // continue from where they stopped.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool makeFolders(const std::string& path) {
    // Creates each parent directory in turn, starting after any leading slash and leaving out the
    // last component (the file itself). Directories that already exist are accepted.
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string dir = path.substr(0, at);
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

bool validIdentifier(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

bool applyBrokerUrl(const std::string& url, BrokerSettings& out, std::string& why) {
    // Works on a copy, so `out` is left untouched when any part of the address is rejected.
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
    // The last '@' separates the user part, so an unescaped '@' inside the password still parses.
    // The password is split off at the first ':'.
    if (const auto at = rest.rfind('@'); at != std::string::npos) {
        const std::string who = rest.substr(0, at);
        rest.erase(0, at + 1);
        const auto colon = who.find(':');
        s.user = unescape(who.substr(0, colon));
        s.password = colon == std::string::npos ? std::string() : unescape(who.substr(colon + 1));
    }
    // The default port follows the scheme and is set anew on every call, so a port from earlier
    // settings does not carry over.
    s.port = s.tls ? 8883 : 1883;
    // When the host part holds a ']' no port is taken from it.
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
    // An address with no path keeps the earlier competition and rink. A path without a second part
    // keeps the earlier rink, and anything after a second '/' becomes part of the rink and fails
    // the check.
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
    // Writes every field, the password as plain text included, with the same keys parseSettings
    // accepts, so a saved file reads back to the same settings.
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
    // Line numbers count blank and comment lines too, so they match the file as the operator sees
    // it; every settings value already read is dropped.
    auto broken = [&](const std::string& what) {
        why = "El archivo de resultados en vivo no se pudo leer (línea " + std::to_string(number) + ": " + what +
              "). Se usan los valores de fábrica: no se publica nada hasta que los corrija.";
        return BrokerSettings{};
    };
    while (std::getline(in, line)) {
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // Only the first '=' splits the line, so a value such as a password may itself contain
        // '='. A key given twice keeps its last value.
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

std::string defaultSettingsPath() {
    std::string base;
    // XDG_CONFIG_HOME is used only when it is an absolute path; with neither variable usable the
    // path is empty.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') {
        base = x;
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        base = std::string(h) + "/.config";
    } else {
        return {};
    }
    return base + "/tabrino/resultados.conf";
}

BrokerSettings loadSettings(const std::string& path, std::string& why) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        // A missing file, or the empty path from defaultSettingsPath, gives the defaults with no
        // message.
        if (errno == ENOENT || path.empty()) return {};
        why = "No se pudo abrir " + path + " (" + std::strerror(errno) +
              "). Se usan los valores de fábrica: no se publica nada.";
        return {};
    }
    std::ostringstream all;
    all << f.rdbuf();
    return parseSettings(all.str(), why);
}

bool saveSettings(const std::string& path, const BrokerSettings& s, std::string& why) {
    const std::string tmp = path + ".nuevo";
    int fd = -1;
    if (makeFolders(path)) fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // An older file made with wider rights is narrowed too.
    const bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0 && writeAll(fd, settingsText(s)) && ::fsync(fd) == 0;
    // Saved before close, which may change errno, so the message reports the failing open, chmod,
    // write or sync.
    const int err = errno;
    if (fd >= 0) ::close(fd);
    // The temporary file is removed after any failure, including a failed rename, whose errno is
    // then the one reported.
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        why = "No se pudieron guardar los datos de resultados en vivo en " + path + " (" +
              std::strerror(ok ? errno : err) + ").";
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace tabrino::league
