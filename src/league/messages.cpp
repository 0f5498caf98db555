/*
 * Builds the topic names and JSON payloads published to the broker. Each event becomes one flat
 * JSON object with the event kind as a fixed Spanish word and its side as a JSON string or null.
 * The state message wraps the feed's board JSON, inserted unchanged, with the match identity, the
 * competition, the rink and a list of goals. A match is identified by the UTC time of its first
 * event, written to the millisecond.
 */
#include "league/messages.h"

#include <chrono>
#include <cstdio>

#include "feed/public_state.h"

namespace tabrino::league {

std::string topic(const std::string& competition, const std::string& rink, const char* leaf) {
    // No escaping is done here; competition and rink become topic levels exactly as given.
    return "tabrino/" + competition + "/" + rink + "/" + leaf;
}

std::string matchId(std::int64_t firstMs) {
    using namespace std::chrono;
    const sys_time<milliseconds> at{milliseconds(firstMs)};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{at - day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return buf;
}

const char* kindName(report::Kind k) {
    using K = report::Kind;
    switch (k) {
        case K::Name: return "nombre";
        case K::Series: return "serie";
        case K::ClockSet: return "reloj_ajustado";
        case K::ClockZero: return "reloj_a_cero";
        case K::ClockStart: return "reloj_en_marcha";
        case K::ClockStop: return "reloj_parado";
        case K::PhaseStart: return "inicio_periodo";
        case K::PhaseEnd: return "fin_periodo";
        case K::Goal: return "gol";
        case K::GoalOff: return "gol_anulado";
        case K::Foul: return "falta";
        case K::FoulOff: return "falta_anulada";
        case K::FreeHit: return "tiro_libre";
        case K::BlueCard: return "tarjeta_azul";
        case K::RedCard: return "tarjeta_roja";
        case K::CardOff: return "tarjeta_anulada";
        case K::SuspensionOver: return "sancion_cumplida";
        case K::SuspensionEndedEarly: return "sancion_terminada";
        case K::SuspensionsCleared: return "sanciones_borradas";
        case K::TimeOut: return "tiempo_muerto";
        case K::TimeOutRequested: return "tiempo_muerto_pedido";
        case K::TimeOutRequestCancelled: return "tiempo_muerto_cancelado";
        case K::TimeOutGivenBack: return "tiempo_muerto_devuelto";
        case K::Possession: return "posesion";
        case K::Horn: return "bocina";
        case K::ShotGoal: return "penal_gol";
        case K::ShotMiss: return "penal_fallado";
        case K::ShotBlank: return "penal_borrado";
        case K::ShotsCleared: return "penales_borrados";
        case K::MatchEnd: return "fin_partido";
        case K::MatchReset: return "partido_nuevo";
        case K::Recovered: return "recuperado";
        case K::Closed: return "cerrado";
        case K::YellowCard: return "tarjeta_amarilla";
        case K::YellowCardOff: return "tarjeta_amarilla_anulada";
    }
    // A kind outside the switch is published as "otro" rather than an empty name.
    return "otro";
}

namespace {

const char* sideName(report::Side s) {
    // Returns a ready JSON token, quoted or null, so callers append it without jsonString.
    return s == report::Side::Local ? "\"local\"" : s == report::Side::Visita ? "\"visita\"" : "null";
}

}  // namespace

std::string eventJson(const NumberedEvent& n) {
    const report::Event& e = n.event;
    // Strings pass through jsonString for escaping, while numbers and the correction flag are
    // written bare.
    std::string o = "{\"partido\":" + jsonString(n.matchId);
    o += ",\"secuencia\":" + std::to_string(n.seq);
    o += ",\"tipo\":" + jsonString(kindName(e.kind));
    o += ",\"texto\":" + jsonString(e.text);
    o += ",\"detalle\":" + jsonString(e.detail);
    o += ",\"hora\":" + std::to_string(e.wallMs);
    o += ",\"periodo\":" + jsonString(e.phase);
    o += ",\"reloj\":" + jsonString(e.clock);
    o += ",\"minuto\":" + std::to_string(e.minute);
    o += ",\"lado\":";
    o += sideName(e.side);
    o += ",\"equipo\":" + jsonString(e.team);
    o += ",\"correccion\":";
    o += e.correction ? "true" : "false";
    o += ",\"local\":" + std::to_string(e.home);
    o += ",\"visita\":" + std::to_string(e.away);
    o += '}';
    return o;
}

std::string stateJson(const std::string& matchId, const std::string& competition, const std::string& rink,
                      const std::string& publicState, const std::vector<NumberedEvent>& goals) {
    std::string o = "{\"partido\":" + jsonString(matchId);
    o += ",\"competicion\":" + jsonString(competition);
    o += ",\"pista\":" + jsonString(rink);
    o += ",\"goles\":[";
    bool first = true;
    // Goals are written in the order the caller gives, joined by commas; an empty list gives
    // "goles":[].
    for (const NumberedEvent& g : goals) {
        if (!first) o += ',';
        first = false;
        o += "{\"secuencia\":" + std::to_string(g.seq) + ",\"lado\":" + sideName(g.event.side) +
             ",\"equipo\":" + jsonString(g.event.team) + ",\"periodo\":" + jsonString(g.event.phase) +
             ",\"reloj\":" + jsonString(g.event.clock) + ",\"local\":" + std::to_string(g.event.home) +
             ",\"visita\":" + std::to_string(g.event.away) + "}";
    }
    o += "],\"tablero\":";
    // The board is assumed to already be JSON and is copied verbatim; an empty board becomes null.
    o += publicState.empty() ? "null" : publicState;
    o += '}';
    return o;
}

}  // namespace tabrino::league
