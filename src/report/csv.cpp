/*
 * Turns a match's events into CSV text: a fixed header row, then one row per event in recorded
 * order, with each field quoted only when it has to be. Side, minute, number and the correction
 * flag become words or blanks, so the sheet shows empty cells rather than zeros.
 */
#include "report/csv.h"

namespace tabrino::report {

namespace {

// Fields without a comma, quote or line break pass through unchanged. Otherwise the field is
// wrapped in quotes and each inner quote is doubled, so a"b becomes "a""b".
std::string quoted(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Events with no side get an empty cell.
const char* sideWord(Side s) {
    switch (s) {
        case Side::Local: return "local";
        case Side::Visita: return "visita";
        case Side::None: break;
    }
    return "";
}

}  // namespace

std::string csvHeader() {
    return "fecha_hora,periodo,reloj,minuto,lado,equipo,evento,detalle,correccion,local,visita,numero,jugador\n";
}

std::string toCsv(const Match& m) {
    std::string out = csvHeader();
    for (const Event& e : m.events) {
        // The order of these thirteen fields must follow the header. A minute or number of 0 is
        // left blank, and a player missing from the team list shows the fixed note instead of a
        // name.
        const std::string fields[] = {localDateTime(e.wallMs),
                                      e.phase,
                                      e.clock,
                                      e.minute > 0 ? std::to_string(e.minute) : std::string(),
                                      sideWord(e.side),
                                      e.team,
                                      e.text,
                                      e.detail,
                                      e.correction ? "sí" : "",
                                      std::to_string(e.home),
                                      std::to_string(e.away),
                                      e.number ? std::to_string(e.number) : std::string(),
                                      e.offList ? std::string("(no está en la lista)") : e.player};
        bool first = true;
        for (const std::string& f : fields) {
            if (!first) out += ',';
            out += quoted(f);
            first = false;
        }
        out += '\n';
    }
    return out;
}

}  // namespace tabrino::report
