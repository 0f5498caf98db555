// Naming or correcting the player of an event after it happened, from the
// lists' window: every goal and card of the match in a drop-down.
#include <cstdlib>

#include "roster/roster_internal.h"

namespace tabrino::roster {

namespace {

// The item's text starts with the mark's 1-based position and a dot; fillMarkList and
// assignFromList identify the mark by that leading number alone. A number at or above
// kOfficialBase is a team official, any other nonzero number a player, and zero nobody.
std::string itemText(const Program& p, std::size_t i, const Mark& m) {
    const TeamList list = listOf(p, m.side == "local");
    std::string who = "sin jugador";
    if (m.number >= kOfficialBase) {
        who = whoText(list, m.number);
    } else if (m.number) {
        who = "n.º " + playerText(list, m.number);
        // The number is kept even when the side's current list does not have it; it is only
        // flagged.
        if (!list.player(m.number)) who += " (no está en la lista)";
    }
    // A shoot-out shot has no period, so only its clock text is shown; in other marks the period
    // "E" is written as the break.
    if (m.kind == "penal")
        return std::to_string(i + 1) + ". " + kindText(m.kind) + " " + m.side + ", lanzamiento " + m.clock + ": " + who;
    const std::string period = m.period == "E" ? "descanso" : "periodo " + m.period;
    return std::to_string(i + 1) + ". " + kindText(m.kind) + " " + m.side + ", " + period + ", " + m.clock + ": " + who;
}

}  // namespace

void fillMarkList(Program& p, Window& w) {
    Element& list = w["markList"];
    // The picked item's position (the text before its first dot) is remembered so the same mark is
    // selected again after the rebuild, even though its text changed; with nothing picked, `again`
    // stays empty and the box is left blank.
    const std::string picked = list.text();
    const std::size_t dot = picked.find('.');
    list.clearList();
    const std::vector<Mark> all = marks(p);
    std::string again;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string item = itemText(p, i, all[i]);
        list.addItem(item);
        if (dot != std::string::npos && picked.substr(0, dot) == std::to_string(i + 1)) again = item;
    }
    list.setTextSilently(again);
}

void assignFromList(Program& p, Window& w) {
    const std::string picked = w["markList"].text();
    // atoi reads the leading position of the picked text; empty or non-numeric text gives 0, which
    // the range check below rejects.
    const std::size_t index = static_cast<std::size_t>(std::atoi(picked.c_str()));
    const std::string number = w["markNumber"].text();
    const std::vector<Mark> all = marks(p);
    if (index < 1 || index > all.size()) {
        p.ask("Elija primero el gol o la tarjeta en la lista.", "Planilla del partido", Buttons::Ok, Icon::Information);
        return;
    }
    // An all-blank number clears the mark's player (0). Otherwise 1 or 2 digits and at least 1:
    // "7" and "07" pass, while "0", "100" and "7a" are refused.
    const bool none = number.find_first_not_of(' ') == std::string::npos;
    const int n = std::atoi(number.c_str());
    if (!none && (number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos || n < 1)) {
        p.ask("El número \"" + number + "\" no es un número de camiseta entre 1 y 99.", "Planilla del partido",
              Buttons::Ok, Icon::Error);
        return;
    }
    // The list shows positions from 1, marks are stored from 0; afterwards the typed number is
    // cleared and the list rebuilt so the item shows its new player.
    setMarkNumber(p, index - 1, none ? 0 : n);
    w["markNumber"].setTextSilently("");
    fillMarkList(p, w);
}

}  // namespace tabrino::roster
