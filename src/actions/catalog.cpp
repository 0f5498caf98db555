/*
 * Lists every operator action once, with its Spanish label, the Form1 element it acts on, how that
 * element is reached, and its default key; findAction looks actions up by id. The table is a
 * function-local static built on the first call, so all callers share one vector and the pointers
 * findAction returns stay valid for the rest of the program. KeyMap builds its defaults from this
 * table and writes the saved file in its order, so an entry's position sets its place on the key
 * card and in the file.
 */
#include "actions/catalog.h"

#include "events/team_side.h"

namespace tabrino::actions {

// Home keys on the left half of the keyboard, away keys mirrored on the
// right (q/p, w/o, e/i, r/u, t/y...), corrections with Shift: the board's
// own left and right under the timekeeper's hands. The sides' elements come
// from the side table, so a renamed element is renamed here too.
const std::vector<Action>& catalog() {
    // Read on every call, but only the first call's values reach the table, since the static below
    // is initialised once.
    const TeamSide& home = homeSide();
    const TeamSide& away = awaySide();
    // Each entry is id, label, element, gesture, default key. Ids must stay distinct, since
    // findAction returns the first match. They are also the names in the saved key file, so
    // renaming one makes a file that names the old id fail KeyMap::read, and load then falls back
    // to the defaults. Default keys must be distinct and spelled as parseChord accepts, because
    // KeyMap::defaults uses parseChord's result unchecked and does not look for a key given twice.
    // An empty element marks a shell action; an empty key leaves the action unbound.
    static const std::vector<Action> all = {
        {"clock", "Reloj: marcha / parada", "a", Gesture::Click, "space"},
        {"possession_restart", "Posesión: reiniciar a 45", "Command9", Gesture::AccessKey, "alt+x"},
        {"key_card", "Tarjeta de teclas", "", Gesture::Shell, "f1"},
        {"clock_minute_up", "Reloj: sumar un minuto", "Command1", Gesture::Click, "up"},
        {"clock_minute_down", "Reloj: quitar un minuto", "Command2", Gesture::Click, "down"},
        {"clock_second_up", "Reloj: sumar un segundo", "Command3", Gesture::Click, "right"},
        {"clock_second_down", "Reloj: quitar un segundo", "Command4", Gesture::Click, "left"},
        {"clock_reset", "Reloj: resetear tiempo", "Image2", Gesture::Click, ""},
        // The 2025 rules (shown only when chosen in the settings).
        {"five_seconds", "Reloj a 5 segundos (libre directo o penal)", "fiveSeconds", Gesture::Click, "f"},
        {"horn", "Bocina", "Image1", Gesture::Click, "b"},
        {"period", "Período", "periodo", Gesture::DblClick, ""},
        {"home_name", "Nombre local", home.name, Gesture::DblClick, "z"},
        {"home_goal", "Gol local", home.score, Gesture::Click, "q"},
        {"home_goal_undo", "Quitar gol local", home.minusButton, Gesture::Click, "shift+q"},
        {"home_foul", "Falta local", home.fouls, Gesture::Click, "w"},
        {"home_foul_undo", "Quitar falta local", home.foulTitle, Gesture::DblClick, "shift+w"},
        {"home_blue_card", "Tarjeta azul local", home.blueCard.icon, Gesture::Click, "e"},
        {"home_blue_card_undo", "Rebajar tarjetas azules local", home.blueCard.counter, Gesture::DblClick, "shift+e"},
        {"home_red_card", "Tarjeta roja local", home.redCard.icon, Gesture::Click, "r"},
        {"home_red_card_undo", "Rebajar tarjetas rojas local", home.redCard.counter, Gesture::DblClick, "shift+r"},
        {"home_yellow_card", "Tarjeta amarilla local", "yellowCardLocal", Gesture::Click, "d"},
        {"home_yellow_card_undo", "Rebajar tarjetas amarillas local", "yellowCountLocal", Gesture::DblClick, "shift+d"},
        {"home_player", "Jugador local: confirmar el número", "playerOkLocal", Gesture::Click, ""},
        {"home_timeout", "Minuto local", home.timeout.count, Gesture::DblClick, "t"},
        {"home_timeout_undo", "Restituir minuto local", home.timeout.caption, Gesture::DblClick, "shift+t"},
        {"home_timeout_cancel", "Cancelar solicitud de minuto local", home.timeout.marker, Gesture::DblClick, "g"},
        {"home_suspension_1_end", "Finalizar castigo 1 local", home.slots[0].picture, Gesture::DblClick, "a"},
        {"home_suspension_2_end", "Finalizar castigo 2 local", home.slots[1].picture, Gesture::DblClick, "s"},
        {"away_name", "Nombre visita", away.name, Gesture::DblClick, "m"},
        {"away_goal", "Gol visita", away.score, Gesture::Click, "p"},
        {"away_goal_undo", "Quitar gol visita", away.minusButton, Gesture::Click, "shift+p"},
        {"away_foul", "Falta visita", away.fouls, Gesture::Click, "o"},
        {"away_foul_undo", "Quitar falta visita", away.foulTitle, Gesture::DblClick, "shift+o"},
        {"away_blue_card", "Tarjeta azul visita", away.blueCard.icon, Gesture::Click, "i"},
        {"away_blue_card_undo", "Rebajar tarjetas azules visita", away.blueCard.counter, Gesture::DblClick, "shift+i"},
        {"away_red_card", "Tarjeta roja visita", away.redCard.icon, Gesture::Click, "u"},
        {"away_red_card_undo", "Rebajar tarjetas rojas visita", away.redCard.counter, Gesture::DblClick, "shift+u"},
        {"away_yellow_card", "Tarjeta amarilla visita", "yellowCardVisita", Gesture::Click, "j"},
        {"away_yellow_card_undo", "Rebajar tarjetas amarillas visita", "yellowCountVisita", Gesture::DblClick,
         "shift+j"},
        {"away_player", "Jugador visita: confirmar el número", "playerOkVisita", Gesture::Click, ""},
        {"away_timeout", "Minuto visita", away.timeout.count, Gesture::DblClick, "y"},
        {"away_timeout_undo", "Restituir minuto visita", away.timeout.caption, Gesture::DblClick, "shift+y"},
        {"away_timeout_cancel", "Cancelar solicitud de minuto visita", away.timeout.marker, Gesture::DblClick, "h"},
        {"away_suspension_1_end", "Finalizar castigo 1 visita", away.slots[0].picture, Gesture::DblClick, "l"},
        {"away_suspension_2_end", "Finalizar castigo 2 visita", away.slots[1].picture, Gesture::DblClick, "k"},
        {"shootout", "Penales", "leyendapenal", Gesture::Click, ""},
        // A double click opens the settings at any time; a click only before the match.
        {"settings", "Configuraciones", "config", Gesture::DblClick, "f2"},
        {"report", "Informe del partido", "informe", Gesture::Click, ""},
        {"team_sheet", "Planilla del partido", "planillaicon", Gesture::Click, ""},
        {"about", "Acerca de", "Label4", Gesture::Click, ""},
        // Both ask their question first, as the pointer's way does; no key
        // is given to them until the operator chooses one.
        {"match_reset", "Restablecer valores", "Image3", Gesture::Click, ""},
        {"exit", "Salir del programa", "apagar", Gesture::Click, ""},
    };
    // Returned by reference, so the Action pointers handed out by findAction and KeyMap point into
    // this one vector.
    return all;
}

// Linear search in catalog order, comparing the id exactly, case included.
const Action* findAction(std::string_view id) {
    for (const Action& a : catalog())
        if (id == a.id) return &a;
    // An unknown id, an empty one included, gives nullptr; KeyMap::bind and KeyMap::read turn that
    // into a Spanish message.
    return nullptr;
}

}  // namespace tabrino::actions
