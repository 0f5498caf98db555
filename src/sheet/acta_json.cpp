// The match sheet as JSON, for a federation's system; docs/acta.schema.json
// describes it and the tests hold every sheet they make against it.
#include "feed/public_state.h"
#include "sheet/acta.h"

namespace tabrino::sheet {

namespace {

// Its result follows a key directly, so it is a complete JSON string value from jsonString.
std::string str(const std::string& s) { return jsonString(s); }
std::string boolean(bool b) { return b ? "true" : "false"; }
// Already quoted, ready to follow an "equipo" key.
std::string side(bool home) { return home ? "\"local\"" : "\"visita\""; }

// A player named for an event: null when nobody was.
std::string who(const Who& w) {
    // Number 0 is Who's default for nobody named, and is written as null rather than an object.
    if (!w.number) return "null";
    std::string out = "{\"numero\":" + std::to_string(w.number);
    // Uses the same kOfficialBase test that whoOf in acta.cpp uses to look up an official's name.
    out += ",\"oficial\":" + boolean(w.number >= roster::kOfficialBase);
    // null when the player is not on the list, or when an official's index fell outside the
    // officials list.
    out += ",\"nombre\":" + (w.name.empty() ? std::string("null") : str(w.name));
    // The inverse of offList. whoOf never sets offList for officials, so they always show as on
    // the list.
    out += ",\"en_lista\":" + boolean(!w.offList) + "}";
    return out;
}

// Each array puts its comma before every item but the first, so no trailing comma appears.
std::string team(const Team& t) {
    std::string out = "{\"nombre\":" + str(t.name) + ",\"goles\":" + std::to_string(t.goals) + ",\"jugadores\":[";
    for (std::size_t i = 0; i < t.list.players.size(); ++i) {
        const roster::Player& p = t.list.players[i];
        out += (i ? "," : "") + std::string("{\"numero\":") + std::to_string(p.number) + ",\"nombre\":" + str(p.name) +
               ",\"portero\":" + boolean(p.goalkeeper) + ",\"capitan\":" + boolean(p.captain) + "}";
    }
    out += "],\"oficiales\":[";
    for (std::size_t i = 0; i < t.list.officials.size(); ++i)
        out += (i ? "," : "") + std::string("{\"cargo\":") + str(t.list.officials[i].role) +
               ",\"nombre\":" + str(t.list.officials[i].name) + "}";
    out += "],\"faltas_por_periodo\":[";
    // Has one count per entry of the sheet's "periodos" array, in the same order.
    for (std::size_t i = 0; i < t.foulsByPeriod.size(); ++i) out += (i ? "," : "") + std::to_string(t.foulsByPeriod[i]);
    out += "],\"libres_directos\":" + std::to_string(t.freeHits) + "}";
    return out;
}

}  // namespace

// Written by concatenation in a fixed key order, with the format name and version leading so a
// reader can check them first.
std::string toJson(const Acta& a) {
    std::string out = "{\"formato\":\"acta-tabrino\",\"version\":1";
    out += ",\"competicion\":" + str(a.details.competition);
    out += ",\"fecha\":" + str(a.date);
    out += ",\"lugar\":" + str(a.details.place);
    out += ",\"reglamento\":" + str(a.details.rules);
    out += ",\"local\":" + team(a.home) + ",\"visita\":" + team(a.away);
    out += ",\"periodos\":[";
    for (std::size_t i = 0; i < a.periods.size(); ++i) out += (i ? "," : "") + str(a.periods[i]);
    out += "],\"goles\":[";
    for (std::size_t i = 0; i < a.goals.size(); ++i) {
        const Goal& g = a.goals[i];
        out += (i ? "," : "") + std::string("{\"periodo\":") + str(g.period) + ",\"tiempo\":" + str(g.played) +
               ",\"equipo\":" + side(g.home) + ",\"jugador\":" + who(g.scorer) +
               ",\"marcador\":" + str(std::to_string(g.homeScore) + "-" + std::to_string(g.awayScore)) + "}";
    }
    out += "],\"tarjetas\":[";
    for (std::size_t i = 0; i < a.cards.size(); ++i) {
        const Card& c = a.cards[i];
        out += (i ? "," : "") + std::string("{\"color\":") + str(c.colour) + ",\"periodo\":" + str(c.period) +
               ",\"tiempo\":" + str(c.played) + ",\"equipo\":" + side(c.home) + ",\"jugador\":" + who(c.player) + "}";
    }
    out += "],\"tiempos_muertos\":[";
    for (std::size_t i = 0; i < a.timeOuts.size(); ++i)
        out += (i ? "," : "") + std::string("{\"periodo\":") + str(a.timeOuts[i].period) +
               ",\"tiempo\":" + str(a.timeOuts[i].played) + ",\"equipo\":" + side(a.timeOuts[i].home) + "}";
    out += "],\"penales\":";
    // Without a shootout this is null even if shot entries exist; with one, the totals come from
    // the match and the shots from the replay.
    if (!a.shootout) {
        out += "null";
    } else {
        out += "{\"local\":" + std::to_string(a.shootHome) + ",\"visita\":" + std::to_string(a.shootAway) +
               ",\"lanzamientos\":[";
        for (std::size_t i = 0; i < a.shots.size(); ++i) {
            const Shot& s = a.shots[i];
            out += (i ? "," : "") + std::string("{\"equipo\":") + side(s.home) +
                   ",\"orden\":" + std::to_string(s.order) + ",\"gol\":" + boolean(s.scored) +
                   ",\"lanzador\":" + who(s.shooter) + "}";
        }
        out += "]}";
    }
    out += ",\"terminado\":" + boolean(a.ended);
    out += ",\"resultado\":" + str(a.result);
    // An empty winner, for a draw or an unfinished match, is written as null.
    out += ",\"ganador\":" + (a.winner.empty() ? std::string("null") : str(a.winner));
    // The document ends with a newline after the closing brace.
    out += "}\n";
    return out;
}

}  // namespace tabrino::sheet
