/*
 * Parses, stores and shows key chords: lower-case key names with optional ctrl, alt and shift
 * prefixes. parseChord strips the modifiers, maps long spellings through kAliases to the stored
 * ones and checks the rest with isKeyName. text gives the stored spelling, display the Spanish
 * one, and typedCharacter what the chord types into a text box.
 */
#include "actions/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tabrino::actions {

namespace {

struct Named {
    const char* name;
    const char* display;
};

// Keys beyond letters, digits, F1..F24 and the keypad, with how the card
// names them. Qt's own short spellings come first; the long ones are
// accepted on reading and stored the short way.
constexpr std::array kNamed = {
    Named{"space", "Espacio"},
    Named{"return", "Intro"},
    Named{"tab", "Tab"},
    Named{"backspace", "Retroceso"},
    Named{"esc", "Esc"},
    Named{"ins", "Insert"},
    Named{"del", "Supr"},
    Named{"home", "Inicio"},
    Named{"end", "Fin"},
    Named{"pgup", "Re Pág"},
    Named{"pgdown", "Av Pág"},
    Named{"up", "Flecha arriba"},
    Named{"down", "Flecha abajo"},
    Named{"left", "Flecha izquierda"},
    Named{"right", "Flecha derecha"},
    Named{"pause", "Pausa"},
    Named{"print", "Impr Pant"},
    Named{"menu", "Menú"},
    Named{"media_play", "Multimedia: reproducir"},
    Named{"media_pause", "Multimedia: pausa"},
    Named{"media_playpause", "Multimedia: reproducir/pausa"},
    Named{"media_stop", "Multimedia: detener"},
    Named{"media_previous", "Multimedia: anterior"},
    Named{"media_next", "Multimedia: siguiente"},
    Named{"media_record", "Multimedia: grabar"},
    Named{"volume_up", "Subir volumen"},
    Named{"volume_down", "Bajar volumen"},
    Named{"volume_mute", "Silenciar"},
    Named{"kp_enter", "Intro (teclado numérico)"},
    Named{"kp_plus", "+ (teclado numérico)"},
    Named{"kp_minus", "- (teclado numérico)"},
    Named{"kp_asterisk", "* (teclado numérico)"},
    Named{"kp_slash", "/ (teclado numérico)"},
    Named{"kp_period", ". (teclado numérico)"},
};

// Mapped before checking, so "Escape" and "esc" give the same chord, saved as "esc".
constexpr std::array<std::pair<const char*, const char*>, 7> kAliases = {{
    {"escape", "esc"},
    {"delete", "del"},
    {"insert", "ins"},
    {"pageup", "pgup"},
    {"pagedown", "pgdown"},
    {"enter", "return"},
    {"plus", "+"},
}};

// Keys that type themselves and have no other name.
constexpr std::string_view kSymbols = ",.-+/;'[]\\=`<*";

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Accepts only "f1" to "f24": the size test allows at most two digits, so stoi cannot overflow,
// and the n[1] test rejects a leading zero such as "f05".
bool functionKey(std::string_view n) {
    if (n.size() < 2 || n.size() > 3 || n[0] != 'f') return false;
    if (!std::all_of(n.begin() + 1, n.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    const int k = std::stoi(std::string(n.substr(1)));
    return k >= 1 && k <= 24 && n[1] != '0';
}

const Named* named(std::string_view n) {
    for (const Named& k : kNamed)
        if (n == k.name) return &k;
    return nullptr;
}

// "kp_0" to "kp_9"; the other keypad keys are in kNamed.
bool keypadDigit(std::string_view n) {
    return n.size() == 4 && n.substr(0, 3) == "kp_" && std::isdigit(static_cast<unsigned char>(n[3]));
}

}  // namespace

bool isKeyName(std::string_view n) {
    // A single character is a letter, a digit or one of kSymbols; parseChord has already lowered
    // letters.
    if (n.size() == 1)
        return std::isalnum(static_cast<unsigned char>(n[0])) || kSymbols.find(n[0]) != std::string_view::npos;
    return functionKey(n) || keypadDigit(n) || named(n);
}

std::optional<Chord> parseChord(std::string_view spelling) {
    std::string s = lower(spelling);
    Chord c;
    for (;;) {
        const auto plus = s.find('+');
        // A trailing "+" (as in "shift++") is the plus key itself.
        if (plus == std::string::npos || plus + 1 == s.size()) break;
        const std::string mod = s.substr(0, plus);
        if (mod == "ctrl")
            c.ctrl = true;
        else if (mod == "alt")
            c.alt = true;
        else if (mod == "shift")
            c.shift = true;
        else
            return std::nullopt;
        s.erase(0, plus + 1);
    }
    for (const auto& [alias, name] : kAliases)
        if (s == alias) s = name;
    if (!isKeyName(s)) return std::nullopt;
    c.key = s;
    return c;
}

// Modifiers always come out as ctrl, alt, shift, so "shift+ctrl+q" is stored as "ctrl+shift+q".
std::string Chord::text() const {
    return std::string(ctrl ? "ctrl+" : "") + (alt ? "alt+" : "") + (shift ? "shift+" : "") + key;
}

// Named keys show their Spanish name, "kp_5" shows "5 (teclado numérico)", and any other key is
// upper-cased, so "f13" shows "F13".
std::string Chord::display() const {
    std::string k;
    if (const Named* n = named(key))
        k = n->display;
    else if (keypadDigit(key))
        k = std::string(1, key[3]) + " (teclado numérico)";
    else
        for (char ch : key) k += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return std::string(ctrl ? "Ctrl+" : "") + (alt ? "Alt+" : "") + (shift ? "Mayús+" : "") + k;
}

std::optional<char> typedCharacter(const Chord& c) {
    // A chord with ctrl or alt types nothing; below, shift only turns letters into capitals.
    if (c.ctrl || c.alt) return std::nullopt;
    if (c.key == "space") return ' ';
    if (keypadDigit(c.key)) return c.key[3];
    if (c.key.size() != 1) return std::nullopt;
    const char ch = c.key[0];
    if (c.shift && std::isalpha(static_cast<unsigned char>(ch)))
        return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return ch;
}

}  // namespace tabrino::actions
