#pragma once
// What goes to the broker, topic by topic:
//   tabrino/<competicion>/<pista>/estado    retained: the board as the public sees it
//   tabrino/<competicion>/<pista>/eventos   each event of the match report, numbered
//   tabrino/<competicion>/<pista>/conexion  retained: "en línea", or "sin conexión"
//                                           left by the broker when the link dies
// The schemas of the messages are in docs/.
#include <cstdint>
#include <string>
#include <vector>

#include "report/story.h"

namespace tabrino::league {

inline constexpr const char* kOnline = "en línea";
inline constexpr const char* kOffline = "sin conexión";

std::string topic(const std::string& competition, const std::string& rink, const char* leaf);

// One event of the match report, numbered from 1 within its match.
struct NumberedEvent {
    std::string matchId;
    std::uint64_t seq = 0;
    report::Event event;
};

// The match's identity: when its first event happened, in UTC to the
// millisecond ("2026-03-09T18:00:05.120Z"). A recovered match keeps its record,
// so it keeps its identity.
std::string matchId(std::int64_t firstMs);

// A stable name for each kind of event ("gol", "tarjeta_azul", ...).
const char* kindName(report::Kind k);

std::string eventJson(const NumberedEvent& e);

// The retained state: the public board's JSON as the feed serves it, with
// the match's identity and its last goals (newest first, at most `lastGoals`).
std::string stateJson(const std::string& matchId, const std::string& competition, const std::string& rink,
                      const std::string& publicState, const std::vector<NumberedEvent>& goals);

}  // namespace tabrino::league
