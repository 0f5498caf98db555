// The `planilla` window: both sides' lists typed, imported from a CSV file
// or taken from a club's saved list, and the player of each goal and card
// named or corrected after the event. Nothing typed counts until "Aceptar"
// finds both lists sound; then the lists belong to the match (and so to its
// record) and each club's list is kept under its name for its next match.
#include <algorithm>
#include <cstdlib>

#include "app/text.h"
#include "roster/match_details.h"
#include "roster/roster.h"
#include "roster/roster_internal.h"

namespace tabrino {

namespace {

const char* const kTitle = "Planilla del partido";

// Ties each side's control-name prefix, its word, and its board name field and placeholder to the
// Program member holding its list as CSV; kSides[0] is home and kSides[1] away, and accept and
// fill reach the list through that member pointer.
struct SideNames {
    const char* prefix;
    const char* word;         // "Local" / "Visita"
    const char* boardName;    // the operator window's name field
    const char* placeholder;  // its text before a name is typed
    std::string Variables::*list;
};
const SideNames kSides[2] = {{"home", "Local", "equipolocal", "L O C A L", &Variables::homeList},
                             {"away", "Visita", "equipovisita", "V I S I T A", &Variables::awayList}};

// As the board writes a name: upper case, accents kept.
std::string upper(const std::string& s) { return upperCase(s); }

// Only spaces and tabs are stripped, from both ends; an all-blank string gives empty text.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Rows past the end of the list are blanked, so nothing from an earlier list stays behind in the
// window.
void fillSide(Window& w, const SideNames& s, const roster::TeamList& list) {
    const std::string pre = s.prefix;
    for (std::size_t i = 0; i < roster::kMaxPlayers; ++i) {
        const std::string n = std::to_string(i + 1);
        const roster::Player* pl = i < list.players.size() ? &list.players[i] : nullptr;
        w[pre + "Number" + n].setTextSilently(pl ? std::to_string(pl->number) : "");
        w[pre + "Name" + n].setTextSilently(pl ? pl->name : "");
        w[pre + "Keeper" + n].setChecked(pl && pl->goalkeeper);
        w[pre + "Captain" + n].setChecked(pl && pl->captain);
    }
    for (std::size_t i = 0; i < roster::kMaxOfficials; ++i) {
        const std::string n = std::to_string(i + 1);
        const roster::Official* o = i < list.officials.size() ? &list.officials[i] : nullptr;
        w[pre + "Role" + n].setTextSilently(o ? o->role : "");
        w[pre + "Official" + n].setTextSilently(o ? o->name : "");
    }
}

// The side's rows as a list; a row that cannot be one is said in Spanish.
roster::TeamList readSide(const Window& w, const SideNames& s, std::string& problem) {
    const std::string pre = s.prefix;
    roster::TeamList list;
    list.team = upper(trimmed(w[pre + "Team"].text()));
    // Player rows stop at the first bad row, so only that row's problem is reported; the officials
    // are still read, but the problem stays set.
    for (std::size_t i = 0; i < roster::kMaxPlayers && problem.empty(); ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string number = trimmed(w[pre + "Number" + n].text()), name = trimmed(w[pre + "Name" + n].text());
        const bool keeper = w[pre + "Keeper" + n].checked(), captain = w[pre + "Captain" + n].checked();
        // A row with neither number nor name is skipped, but a keeper or captain box checked on it
        // is an error.
        if (number.empty() && name.empty()) {
            if (keeper || captain) problem = "fila " + n + ": marcada sin número ni nombre.";
            continue;
        }
        // The number must be one or two digits and not zero: "07" is read as 7, while "0" and
        // "100" are refused. A name may be empty.
        if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos ||
            std::atoi(number.c_str()) < 1) {
            problem = "fila " + n + ": el número \"" + number + "\" no es un número de camiseta entre 1 y 99.";
            continue;
        }
        list.players.push_back({std::atoi(number.c_str()), name, keeper, captain});
    }
    for (std::size_t i = 0; i < roster::kMaxOfficials; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string role = trimmed(w[pre + "Role" + n].text()), name = trimmed(w[pre + "Official" + n].text());
        if (role.empty() && name.empty()) continue;
        list.officials.push_back({role, name});
    }
    // The whole-list check from roster::problem runs only when every row read cleanly.
    if (problem.empty()) problem = roster::problem(list);
    return list;
}

// The saved list's button shows while the typed name has one.
void offerSaved(Program& p, Window& w, const SideNames& s) {
    std::string bytes;
    // The name is upper-cased and trimmed as accept stores it, so the lookup finds the list kept
    // under that name.
    const std::string name = roster::keptName(upper(trimmed(w[std::string(s.prefix) + "Team"].text())));
    const bool saved = p.svc.files && !name.empty() && p.svc.files->readKept(name, bytes);
    w[std::string(s.prefix) + "Load"].setVisible(saved);
}

void loadSaved(Program& p, Window& w, const SideNames& s) {
    std::string bytes;
    const std::string team = upper(trimmed(w[std::string(s.prefix) + "Team"].text()));
    // The team field is left as it is, since the saved list was found under that very name.
    if (!p.svc.files || !p.svc.files->readKept(roster::keptName(team), bytes)) return;
    const roster::Parsed r = roster::fromCsv(bytes);
    if (!r.list) {
        p.ask("La lista guardada de " + team + " no se puede usar.\n" + r.error, kTitle, Buttons::Ok, Icon::Error);
        return;
    }
    fillSide(w, s, *r.list);
    w["sheetNote"].setText("Lista guardada de " + team + " cargada en " + s.word + ".");
}

std::string fileName(const std::string& path) {
    // Both separators are handled, so a path with either kind of slash shows only its last part.
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void importSide(Program& p, Window& w, const SideNames& s) {
    if (!p.svc.files) return;
    const std::string path =
        p.svc.files->chooseToOpen(std::string("Importar la lista de ") + s.word, "Listas CSV (*.csv *.txt)");
    // An empty path (the choice cancelled) changes nothing.
    if (path.empty()) return;
    std::string bytes, why;
    if (!p.svc.files->read(path, bytes, why)) {
        p.ask("No se pudo leer " + fileName(path) + " (" + why + ").", kTitle, Buttons::Ok, Icon::Error);
        return;
    }
    const roster::Parsed r = roster::fromCsv(bytes);
    if (!r.list) {
        p.ask("No se importó nada de " + fileName(path) + ":\n" + r.error, kTitle, Buttons::Ok, Icon::Error);
        return;
    }
    fillSide(w, s, *r.list);
    // The team field is replaced only when the CSV names a team.
    if (!r.list->team.empty()) w[std::string(s.prefix) + "Team"].setText(r.list->team);
    w["sheetNote"].setText("Importados " + std::to_string(r.list->players.size()) + " jugadores y " +
                           std::to_string(r.list->officials.size()) + " oficiales de " + fileName(path) + " en " +
                           s.word + ".");
}

// Both sides are checked before anything is stored, so a problem in the away list leaves the home
// list unapplied as well.
void accept(Program& p, Window& w) {
    roster::TeamList lists[2];
    for (int i = 0; i < 2; ++i) {
        std::string problem;
        lists[i] = readSide(w, kSides[i], problem);
        if (!problem.empty()) {
            p.ask(std::string("Lista de ") + kSides[i].word + ": " + problem + "\nNada se ha guardado.", kTitle,
                  Buttons::Ok, Icon::Error);
            return;
        }
    }
    std::string failures;
    for (int i = 0; i < 2; ++i) {
        // The match's list is stored even when keeping the club's copy fails; a keep is tried only
        // for a named team with at least one player, and failures are reported after the window
        // closes.
        p.*kSides[i].list = roster::toCsv(lists[i]);
        const std::string name = roster::keptName(lists[i].team);
        std::string why;
        if (p.svc.files && !name.empty() && !lists[i].players.empty() &&
            !p.svc.files->writeKept(name, roster::toCsv(lists[i]), why))
            failures += "\nNo se pudo guardar la lista de " + lists[i].team + " para otro partido (" + why + ").";
    }
    // writeDetails gives empty text when all four boxes are blank.
    p.sheetDetails =
        roster::writeDetails({w["competition"].text(), w["matchDate"].text(), w["place"].text(), w["rules"].text()});
    p.unload("planilla");
    if (!failures.empty()) p.notice("Las listas valen para este partido." + failures, kTitle);
}

void fill(Program& p, Window& w) {
    for (const SideNames& s : kSides) {
        // A stored list that cannot be parsed comes back as an empty list.
        roster::TeamList list = roster::fromCsv(p.*s.list).list.value_or(roster::TeamList{});
        const std::string board = p.form1()[s.boardName].text();
        // With no team in the stored list, the name on the board is taken, unless it is still the
        // placeholder.
        if (list.team.empty() && board != s.placeholder) list.team = board;
        w[std::string(s.prefix) + "Team"].setTextSilently(list.team);
        fillSide(w, s, list);
        offerSaved(p, w, s);
    }
    // The mark list and the heading are refilled each time the window loads.
    roster::fillMarkList(p, w);
    const roster::MatchDetails d = roster::readDetails(p.sheetDetails);
    w["competition"].setTextSilently(d.competition);
    w["matchDate"].setTextSilently(d.date);
    w["place"].setTextSilently(d.place);
    w["rules"].setTextSilently(d.rules);
}

}  // namespace

namespace roster {

void openPlanilla(Program& p) {
    // The window does not open while timer1 is enabled.
    if (p.timer1.enabled()) return;
    // A window that is already open is only shown again, so what was typed in it is kept.
    if (Window* open = p.existing("planilla")) {
        open->show();
        return;
    }
    Window& w = p.win("planilla");
    const float screenW = static_cast<float>(p.svc.monitors.screenWidthTwips());
    const float screenH = static_cast<float>(p.svc.monitors.screenHeightTwips());
    // The window is centred on the screen in twips, and clamped to the top-left corner when it is
    // larger than the screen.
    w.setLeft(std::max(0.0f, (screenW - w.width()) / 2));
    w.setTop(std::max(0.0f, (screenH - w.height()) / 2));
    w.show();
}

TeamList listOf(const Program& p, bool home) {
    // An empty list is returned when the stored CSV does not parse.
    return fromCsv(home ? p.homeList : p.awayList).list.value_or(TeamList{});
}

void wirePlanilla(Program& p) {
    p.onWindow("planilla", WindowEvent::Load, [&p] { fill(p, p.win("planilla")); });
    p.on("planilla", "sheetAccept", Event::Click, [&p] { accept(p, p.win("planilla")); });
    p.on("planilla", "sheetCancel", Event::Click, [&p] { p.unload("planilla"); });
    for (const SideNames& s : kSides) {
        const std::string pre = s.prefix;
        // `s` refers into the file-level kSides array, so the reference stays valid for as long as
        // the handlers do.
        p.on("planilla", pre + "Team", Event::Change, [&p, &s] { offerSaved(p, p.win("planilla"), s); });
        p.on("planilla", pre + "Load", Event::Click, [&p, &s] { loadSaved(p, p.win("planilla"), s); });
        p.on("planilla", pre + "Import", Event::Click, [&p, &s] { importSide(p, p.win("planilla"), s); });
    }
    p.on("planilla", "markAssign", Event::Click, [&p] { assignFromList(p, p.win("planilla")); });
}

}  // namespace roster

}  // namespace tabrino
