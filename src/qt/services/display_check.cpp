/*
 * Decides from the environment alone, before Qt starts, whether a windowing platform could open:
 * an empty result when one likely can, a message in two languages when none can. With
 * QT_QPA_PLATFORM unset, a set WAYLAND_DISPLAY or a reachable X display is enough. With it set,
 * each semicolon-separated entry is tried in turn until one looks openable.
 */
#include "qt/services/display_check.h"

#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace tabrino::qt {

namespace {

// An unset variable reads as empty, so callers only test emptiness.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A local X display (":0", ":1.0") has its socket in /tmp/.X11-unix.
bool xDisplayThere(const std::string& display) {
    if (display.empty()) return false;
    if (display.front() != ':') return true;  // remote or unusual: let Qt try
    // For ":1.0" the colon is dropped, giving "1.0", and the next line cuts the screen part after
    // the dot, leaving "1", so the socket looked for is /tmp/.X11-unix/X1.
    std::string number = display.substr(1);
    number = number.substr(0, number.find('.'));
    if (number.empty()) return false;
    std::error_code ec;
    // A filesystem error while checking counts as present, so a display is refused only when its
    // socket is known to be absent.
    return std::filesystem::exists("/tmp/.X11-unix/X" + number, ec) || ec;
}

struct Reason {
    std::string es, en;
};

std::string message(const Reason& why) {
    return "No se encontró una pantalla (" + why.es +
           "). El Tabrino de Hockey necesita un escritorio para mostrar sus ventanas.\n"
           "No display found (" +
           why.en +
           "). Tabrino de Hockey needs a desktop to show its windows.\n"
           "Sin pantalla / without a screen: xvfb-run -s '-screen 0 1280x720x24' build/tabrino";
}

}  // namespace

std::string missingDisplay() {
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
    // On Windows and macOS the check ends here and always passes.
    return {};
#endif
    const std::string platforms = env("QT_QPA_PLATFORM");
    const std::string display = env("DISPLAY"), wayland = env("WAYLAND_DISPLAY");
    if (platforms.empty()) {
        if (!wayland.empty() || xDisplayThere(display)) return {};
        if (display.empty()) return message({"DISPLAY no está definido", "DISPLAY is not set"});
        return message({"DISPLAY=" + display + " no responde", "DISPLAY=" + display + " does not answer"});
    }
    // A list such as "wayland;xcb": one platform that can start is enough.
    std::string_view rest = platforms;
    while (!rest.empty()) {
        const auto cut = rest.find(';');
        std::string_view item = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        // Anything after a colon in an entry, as in "xcb:option", is dropped before the name is
        // compared.
        const std::string name(item.substr(0, item.find(':')));
        if (name == "xcb") {
            if (xDisplayThere(display)) return {};
        } else if (name.rfind("wayland", 0) == 0) {
            if (!wayland.empty()) return {};
        } else if (!name.empty()) {
            return {};  // offscreen, vnc, eglfs...: no display needed
        }
    }
    const std::string setting = "QT_QPA_PLATFORM=" + platforms + ", DISPLAY=" + (display.empty() ? "-" : display);
    return message({"ninguna plataforma de " + setting + " puede abrirse", "no platform of " + setting + " can open"});
}

}  // namespace tabrino::qt
