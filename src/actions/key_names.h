#pragma once
// Key names as the operator writes them and the key map stores them: Qt's
// own key names in lower case ("space", "f13", "pgup", "q"), "kp_" before a
// key of the numeric keypad, media keys by name, and the modifiers "ctrl+",
// "alt+", "shift+" in front.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabrino::actions {

struct Chord {
    std::string key;  // a known key name, lower case
    bool ctrl = false, alt = false, shift = false;

    // The stored spelling: "ctrl+alt+shift+key", modifiers in that order.
    std::string text() const;
    // As the key card and the messages show it: "Mayús+Q", "Espacio".
    std::string display() const;
    friend bool operator==(const Chord&, const Chord&) = default;
    friend auto operator<=>(const Chord&, const Chord&) = default;
};

// nullopt for a name that is no key; case and modifier order do not matter.
std::optional<Chord> parseChord(std::string_view spelling);
bool isKeyName(std::string_view name);
// The character the key types into a text box, if it types one.
std::optional<char> typedCharacter(const Chord& c);

}  // namespace tabrino::actions
