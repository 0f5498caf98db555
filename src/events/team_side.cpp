/*
 * Holds the fixed tables of the two sides: for each team, the names of its elements and the
 * Variables members that keep its state. Each table is built once as a function-local static, so
 * the references handed out stay valid for the program's life. The helpers walk both sides through
 * teamSides, and the event files use them to show or hide suspension slots and time-out markers
 * and to recognise team-name boxes.
 */
#include "events/team_side.h"

#include "events/events.h"
#include "form/window.h"

namespace tabrino {

const TeamSide& homeSide() {
    // The initializer follows the member order of TeamSide. Each of the two slot rows names its
    // state and clock-flag members and its four elements. The card entries give the icon, the
    // counter, the suspension minutes ("02" for blue, "04" for red) and whether the card is blue.
    static const TeamSide side{
        Side::Local,
        "gollocal",
        "Command5",
        "Command6",
        "equipolocal",
        "Configurar Equipo Local",
        "faltalocal",
        "titulofalta",
        "librelocal",
        "Label2",
        &Variables::castigadoslocal,
        {{{&Variables::castigolocal1, &Variables::relojlocal1, "amonlocal", "c", "Label1", "d"},
          {&Variables::castigolocal2, &Variables::relojlocal2, "amonlocal2", "c2", "Label1b", "d2"}}},
        {"Image5", "numazuleslocal", "02", true},
        {"Image6", "numrojaslocal", "04", false},
        {"tiempolocal", "Label3a", "Image8", flag::local},
        {"tabrinogollocal", "equipopenall", &Variables::golespenallocal},
    };
    return side;
}

const TeamSide& awaySide() {
    static const TeamSide side{
        Side::Visita,
        "golvisita",
        "Command7",
        "Command8",
        "equipovisita",
        "Configurar Equipo Visitante",
        "faltavisita",
        "titulofalta2",
        "librevisita",
        "Label5",
        &Variables::castigadosvisita,
        {{{&Variables::castigovisita1, &Variables::relojvisita1, "amonvisita", "e", "Label8", "f"},
          {&Variables::castigovisita2, &Variables::relojvisita2, "amonvisita2", "e2", "Label8b", "f2"}}},
        {"Image4", "numazulesvisita", "02", true},
        {"Image7", "numrojasvisita", "04", false},
        {"tiempovisita", "Label3b", "Image9", flag::visita},
        {"tabrinogolvisita", "equipopenalv", &Variables::golespenalvisita},
    };
    return side;
}

// Any value other than Local yields the away side.
const TeamSide& teamSide(Side s) { return s == Side::Local ? homeSide() : awaySide(); }

const TeamSide& otherSide(const TeamSide& s) { return s.which == Side::Local ? awaySide() : homeSide(); }

// Home first, then away, so every loop over the sides visits them in that order.
const std::array<const TeamSide*, 2>& teamSides() {
    static const std::array<const TeamSide*, 2> sides{&homeSide(), &awaySide()};
    return sides;
}

// Exact name matches only.
bool showsTeamName(const std::string& element) {
    // The sides' own name boxes come from the side table; the time-out and
    // end-of-match windows repeat a name in boxes of their own.
    for (const TeamSide* side : teamSides())
        if (element == side->name || element == side->shootout.name) return true;
    for (const char* n : {"nomminuto", "minlocal", "minvisita", "ganador2"})
        if (element == n) return true;
    return false;
}

void setSlotShown(Window& f, const SuspensionSlot& slot, bool shown) {
    for (const char* n : {slot.picture, slot.minutes, slot.seconds, slot.colon}) f[n].setVisible(shown);
}

void hideSuspensionSlots(Window& f) {
    for (const TeamSide* side : teamSides())
        for (const SuspensionSlot& slot : side->slots) setSlotShown(f, slot, false);
}

// True while either side has a time-out reservation shown.
bool timeoutReserved(const Window& f) {
    for (const TeamSide* side : teamSides())
        if (f[side->timeout.marker].visible()) return true;
    return false;
}

void hideTimeoutMarkers(Window& f) {
    for (const TeamSide* side : teamSides()) f[side->timeout.marker].setVisible(false);
}

}  // namespace tabrino
