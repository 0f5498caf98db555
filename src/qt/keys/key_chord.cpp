/*
 * Turns a toolkit key event into the key map's chord: the Ctrl, Alt and Shift flags are copied,
 * and any event with Meta held is refused. The key itself is named by the first rule that fits:
 * letters, digits, F1 to F24, keypad keys, then the named-key table. Anything else, such as a bare
 * modifier, gives nullopt.
 */
#include "qt/keys/key_chord.h"

#include <map>

namespace tabrino::qt {

namespace {

// Keys that have a name of their own; the keypad's spell "kp_" before it.
const std::map<int, const char*>& namedKeys() {
    // Enter and Return share the name "return", so either key matches a binding to it. Keys found
    // only through the keypad flag are looked up in keypadKeys first.
    static const std::map<int, const char*> keys = {
        {Qt::Key_Space, "space"},
        {Qt::Key_Return, "return"},
        {Qt::Key_Enter, "return"},
        {Qt::Key_Tab, "tab"},
        {Qt::Key_Backspace, "backspace"},
        {Qt::Key_Escape, "esc"},
        {Qt::Key_Insert, "ins"},
        {Qt::Key_Delete, "del"},
        {Qt::Key_Home, "home"},
        {Qt::Key_End, "end"},
        {Qt::Key_PageUp, "pgup"},
        {Qt::Key_PageDown, "pgdown"},
        {Qt::Key_Up, "up"},
        {Qt::Key_Down, "down"},
        {Qt::Key_Left, "left"},
        {Qt::Key_Right, "right"},
        {Qt::Key_Pause, "pause"},
        {Qt::Key_Print, "print"},
        {Qt::Key_Menu, "menu"},
        {Qt::Key_MediaPlay, "media_play"},
        {Qt::Key_MediaPause, "media_pause"},
        {Qt::Key_MediaTogglePlayPause, "media_playpause"},
        {Qt::Key_MediaStop, "media_stop"},
        {Qt::Key_MediaPrevious, "media_previous"},
        {Qt::Key_MediaNext, "media_next"},
        {Qt::Key_MediaRecord, "media_record"},
        {Qt::Key_VolumeUp, "volume_up"},
        {Qt::Key_VolumeDown, "volume_down"},
        {Qt::Key_VolumeMute, "volume_mute"},
        {Qt::Key_Comma, ","},
        {Qt::Key_Period, "."},
        {Qt::Key_Minus, "-"},
        {Qt::Key_Plus, "+"},
        {Qt::Key_Slash, "/"},
        {Qt::Key_Semicolon, ";"},
        {Qt::Key_Apostrophe, "'"},
        {Qt::Key_BracketLeft, "["},
        {Qt::Key_BracketRight, "]"},
        {Qt::Key_Backslash, "\\"},
        {Qt::Key_Equal, "="},
        {Qt::Key_QuoteLeft, "`"},
        {Qt::Key_Less, "<"},
        {Qt::Key_Asterisk, "*"},
    };
    return keys;
}

const std::map<int, const char*>& keypadKeys() {
    // The keypad's comma and period both map to "kp_period", and its Enter and Return both map to
    // "kp_enter".
    static const std::map<int, const char*> keys = {
        {Qt::Key_Enter, "kp_enter"},   {Qt::Key_Return, "kp_enter"},      {Qt::Key_Plus, "kp_plus"},
        {Qt::Key_Minus, "kp_minus"},   {Qt::Key_Asterisk, "kp_asterisk"}, {Qt::Key_Slash, "kp_slash"},
        {Qt::Key_Period, "kp_period"}, {Qt::Key_Comma, "kp_period"},
    };
    return keys;
}

}  // namespace

std::optional<actions::Chord> chordOf(const QKeyEvent& ev) {
    const int key = ev.key();
    const Qt::KeyboardModifiers mods = ev.modifiers();
    const bool keypad = mods.testFlag(Qt::KeypadModifier);
    actions::Chord c;
    c.ctrl = mods.testFlag(Qt::ControlModifier);
    c.alt = mods.testFlag(Qt::AltModifier);
    c.shift = mods.testFlag(Qt::ShiftModifier);
    if (mods.testFlag(Qt::MetaModifier)) return std::nullopt;
    // The toolkit's codes for A to Z run in order, so the offset gives a lowercase letter: Shift+A
    // becomes key "a" with shift set.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        c.key = std::string(1, static_cast<char>('a' + (key - Qt::Key_A)));
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // A keypad digit 7 becomes "kp_7", and the top-row 7 becomes "7", so the two can hold
        // different actions.
        c.key = (keypad ? "kp_" : "") + std::string(1, static_cast<char>('0' + (key - Qt::Key_0)));
    } else if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // Key_F1 gives "f1" and Key_F12 gives "f12".
        c.key = "f" + std::to_string(key - Qt::Key_F1 + 1);
    } else if (auto kp = keypadKeys().find(key); keypad && kp != keypadKeys().end()) {
        c.key = kp->second;
    } else if (auto n = namedKeys().find(key); n != namedKeys().end()) {
        c.key = n->second;
    } else {
        return std::nullopt;
    }
    return c;
}

}  // namespace tabrino::qt
