/*
 * Converts the match sheet's heading between its four fields and the stored text, which keeps one
 * field per line in the order competition, date, place, rules.
 */
#include "roster/match_details.h"

namespace tabrino::roster {

namespace {
// A typed line keeps no line break of its own.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}
}  // namespace

MatchDetails readDetails(const std::string& text) {
    MatchDetails d;
    std::string* fields[] = {&d.competition, &d.date, &d.place, &d.rules};
    std::size_t from = 0;
    for (std::string* f : fields) {
        // Once the text's lines run out, the remaining fields stay empty; "Liga\nsábado" fills
        // only competition and date.
        if (from > text.size()) break;
        std::size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        *f = text.substr(from, nl - from);
        from = nl + 1;
    }
    return d;
}

std::string writeDetails(const MatchDetails& d) {
    // When all four fields are blank, the stored heading is empty text rather than three bare line
    // breaks.
    if (d.competition.empty() && d.date.empty() && d.place.empty() && d.rules.empty()) return {};
    return oneLine(d.competition) + "\n" + oneLine(d.date) + "\n" + oneLine(d.place) + "\n" + oneLine(d.rules);
}

}  // namespace tabrino::roster
