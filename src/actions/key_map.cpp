/*
 * Keeps the bindings keyed by action id, so an action has at most one key; bind and read check by
 * scanning that no key goes to two actions. read and write convert to and from the saved "action =
 * key" lines, and both walk the catalog.
 */
#include "actions/key_map.h"

#include <set>
#include <sstream>

namespace tabrino::actions {

namespace {

// Strips spaces, tabs and carriage returns at both ends, so CRLF files read the same; an all-blank
// line gives "".
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string quotedLabel(const Action& a) { return std::string("«") + a.label + "»"; }

}  // namespace

KeyMap KeyMap::defaults() {
    KeyMap m;
    for (const Action& a : catalog())
        if (*a.defaultKey) m.byAction_[a.id] = *parseChord(a.defaultKey);
    return m;
}

// Scans every binding, because the map is ordered by action id, not by key.
const Action* KeyMap::actionFor(const Chord& c) const {
    for (const auto& [id, key] : byAction_)
        if (key == c) return findAction(id);
    return nullptr;
}

std::optional<Chord> KeyMap::keyFor(std::string_view actionId) const {
    auto it = byAction_.find(std::string(actionId));
    if (it == byAction_.end()) return std::nullopt;
    return it->second;
}

std::string KeyMap::bind(std::string_view actionId, const Chord& c) {
    const Action* a = findAction(actionId);
    if (!a) return "La acción «" + std::string(actionId) + "» no existe.";
    // Rebinding an action to its own key is allowed; its old key is freed because the entry is
    // overwritten.
    if (const Action* other = actionFor(c); other && other != a)
        return "La tecla " + c.display() + " ya está asignada a " + quotedLabel(*other) +
               ". Quítela de allí antes de asignarla a " + quotedLabel(*a) + ".";
    byAction_[a->id] = c;
    return "";
}

void KeyMap::unbind(std::string_view actionId) { byAction_.erase(std::string(actionId)); }

std::string KeyMap::write() const {
    std::string out = "# Teclas de Tabrino de Hockey: una acción por línea, \"acción = tecla\".\n";
    for (const Action& a : catalog()) {
        auto it = byAction_.find(a.id);
        out += std::string(a.id) + " =" + (it == byAction_.end() ? "" : " " + it->second.text()) + "\n";
    }
    return out;
}

ParsedKeys KeyMap::read(const std::string& text) {
    KeyMap m;
    std::set<std::string> seen;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fault = [&](const std::string& what) {
        return ParsedKeys{std::nullopt, "Línea " + std::to_string(number) + ": " + what};
    };
    while (std::getline(in, line)) {
        ++number;
        line = trim(line);
        // Only a line whose first non-blank character is '#' is a comment.
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first '=', so "clock = =" binds the '=' key.
        const auto eq = line.find('=');
        if (eq == std::string::npos) return fault("falta el signo «=» entre la acción y la tecla.");
        const std::string id = trim(line.substr(0, eq)), key = trim(line.substr(eq + 1));
        const Action* a = findAction(id);
        if (!a) return fault("la acción «" + id + "» no existe.");
        if (!seen.insert(id).second) return fault("la acción «" + id + "» aparece dos veces.");
        // "id =" unbinds on purpose: the id is already in seen, so the loop below does not restore
        // its default.
        if (key.empty()) continue;
        auto chord = parseChord(key);
        if (!chord) return fault("«" + key + "» no es el nombre de una tecla.");
        if (const Action* other = m.actionFor(*chord))
            return fault("la tecla " + chord->display() + " está asignada a " + quotedLabel(*other) + " y a " +
                         quotedLabel(*a) + ".");
        m.byAction_[a->id] = *chord;
    }
    // An action the file does not name (a newer program) keeps its default
    // key, unless the operator has given that key to something else.
    for (const Action& a : catalog()) {
        // Example: a file holding only "horn = q" leaves home_goal unnamed, but its default q now
        // belongs to horn, so home_goal stays unbound.
        if (seen.count(a.id) || !*a.defaultKey) continue;
        const Chord c = *parseChord(a.defaultKey);
        if (!m.actionFor(c)) m.byAction_[a.id] = c;
    }
    return {m, ""};
}

}  // namespace tabrino::actions
