/*
 * Reads and writes a team's match list as CSV text, checks lists, and turns lists and team names
 * into file paths and display text. fromCsv removes a byte-order mark and picks ';' or ',' from
 * the first line. It then lets split() cut the text into records numbered by the line each starts
 * on, and walks them in order, refusing the whole text at the first bad row with a Spanish message
 * that names that line. toCsv writes the header, the team row, the players and the officials, and
 * quote() protects any field that holds a separator. problem() checks a list built in code against
 * the same limits.
 */
#include "roster/team_list.h"

#include <algorithm>
#include <map>

namespace tabrino::roster {

namespace {

// toCsv always writes this first; fromCsv skips any leading row whose first field folds to "tipo"
// and never compares the remaining column names.
const char* const kHeader = "tipo,numero,nombre,portero,capitan";

// Strips only spaces and tabs at both ends, so "  7 \t" gives "7". An all-blank string gives the
// empty string because find_first_not_of returns npos.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Lower case for the ASCII letters and the accented vowels a header or a
// flag may carry ("Sí", "CAPITÁN").
std::string folded(std::string s) {
    // Only bytes 'A' to 'Z' are lowered here; the bytes of accented letters are handled by the
    // table below.
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // In UTF-8 text each listed letter is two bytes, which is why the loop below always replaces 2
    // bytes: "CAPITÁN" becomes "capitÁn" after the ASCII pass and "capitan" after this one.
    const std::pair<const char*, const char*> accents[] = {{"á", "a"}, {"é", "e"}, {"í", "i"}, {"ó", "o"},
                                                           {"ú", "u"}, {"Á", "a"}, {"É", "e"}, {"Í", "i"},
                                                           {"Ó", "o"}, {"Ú", "u"}, {"º", "o"}};
    // The search resumes at the replacement's own position. A one-byte replacement holds none of
    // the listed sequences, so each loop ends.
    for (const auto& [from, to] : accents)
        for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at)) s.replace(at, 2, to);
    return s;
}

// Adds quotes only when the field holds a comma, semicolon, quote or line break, and doubles each
// inner quote, so a"b,c becomes "a""b,c". Both separators count because fromCsv may read either
// one.
std::string quote(const std::string& field) {
    if (field.find_first_of(",;\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// One record from split(), carrying the line where it began; every refusal message quotes that
// line.
struct Line {
    int number = 0;  // 1-based, as an editor shows it
    std::vector<std::string> fields;
};

// Splits the text into records (RFC 4180: quotes may hold the separator,
// doubled quotes and line breaks). False with the line of an open quote.
bool split(const std::string& text, char sep, std::vector<Line>& out, int& badLine) {
    // cur.number is the physical line where the record starts. line counts every break, including
    // breaks inside quoted fields, so a record that follows a two-line quoted name still gets its
    // true line.
    Line cur;
    cur.number = 1;
    std::string field;
    // any notes that the current record has seen a separator, a quote or a non-space character; it
    // is one of the tests for keeping a final record that has no line break after it.
    bool quoted = false, any = false;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote character and any other quote
            // closes the quoted part. Everything else is kept as it is, line breaks included.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only when nothing but blanks came before it in the field,
        // and those blanks are dropped. A quote after other text stays a plain character.
        if (c == '"' && trim(field).empty()) {
            quoted = true;
            field.clear();
            any = true;
        } else if (c == sep) {
            cur.fields.push_back(field);
            field.clear();
            any = true;
        } else if (c == '\r' || c == '\n') {
            // CRLF is taken as one break, so files with Windows line endings do not get an empty
            // record after every line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            cur.fields.push_back(field);
            out.push_back(cur);
            field.clear();
            cur = Line{};
            cur.number = ++line;
            any = false;
        } else {
            field += c;
            any = any || c != ' ';
        }
    }
    // An unclosed quote refuses the text, reporting the line where the unfinished record started,
    // not the end of the text.
    if (quoted) {
        badLine = cur.number;
        return false;
    }
    // Keeps a last record that has no break after it. A text that ends in a break reaches here
    // with nothing pending, so no empty record is added at the end.
    if (any || !field.empty()) {
        cur.fields.push_back(field);
        out.push_back(cur);
    }
    return true;
}

// A missing column reads as the empty string, so a short row meets the same emptiness checks as a
// row with a blank column.
std::string at(const Line& l, std::size_t i) { return i < l.fields.size() ? trim(l.fields[i]) : std::string(); }

// True when every field is blank, including a record with no fields at all.
bool blank(const Line& l) {
    return std::all_of(l.fields.begin(), l.fields.end(), [](const std::string& f) { return trim(f).empty(); });
}

// "si", "sí", "x", "1" tick a mark; empty and "no" leave it.
std::optional<bool> mark(const std::string& field) {
    // Besides the words in the comment above, "0" leaves the mark and "s" ticks it. Any other
    // word, such as "yes", gives no value, which fromCsv refuses as a bad column.
    const std::string f = folded(field);
    if (f.empty() || f == "no" || f == "0") return false;
    if (f == "si" || f == "x" || f == "1" || f == "s") return true;
    return std::nullopt;
}

// Only one or two digits pass, so signs, spaces and "100" fail before stoi is called. "07" reads
// as 7, while "0" and "00" pass the digit test but fail the range.
bool readNumber(const std::string& s, int& n) {
    if (s.empty() || s.size() > 2 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    n = std::stoi(s);
    return n >= 1 && n <= 99;
}

}  // namespace

// Linear search that returns the first player with the number. The pointer points into players.
const Player* TeamList::player(int number) const {
    for (const Player& p : players)
        if (p.number == number) return &p;
    return nullptr;
}

// Returns only the first problem, in this order: the counts, then each player in list order
// (range, name, repeat), then the captain count, then the officials' names.
std::string problem(const TeamList& list) {
    if (list.players.size() > kMaxPlayers) return "Hay más de 10 jugadores.";
    if (list.officials.size() > kMaxOfficials) return "Hay más de 4 oficiales.";
    // Only the keys matter; each one marks a number already met.
    std::map<int, int> seen;
    int captains = 0;
    for (std::size_t i = 0; i < list.players.size(); ++i) {
        const Player& p = list.players[i];
        if (p.number < 1 || p.number > 99) return "El número " + std::to_string(p.number) + " no está entre 1 y 99.";
        if (p.name.empty()) return "Falta el nombre del jugador " + std::to_string(p.number) + ".";
        if (seen.count(p.number)) return "El número " + std::to_string(p.number) + " está dos veces.";
        seen[p.number] = 1;
        captains += p.captain ? 1 : 0;
    }
    // Captains are counted over the whole list, so a repeated number earlier in the list is
    // reported before a second captain.
    if (captains > 1) return "Hay más de un capitán.";
    for (const Official& o : list.officials)
        if (o.name.empty()) return "Falta el nombre del oficial \"" + o.role + "\".";
    return {};
}

// An empty list with no team name gives the empty text rather than a lone header. A team name on
// its own still writes the header and the team row.
std::string toCsv(const TeamList& list) {
    if (list.empty() && list.team.empty()) return {};
    std::string out = std::string(kHeader) + "\n";
    if (!list.team.empty()) out += "equipo," + quote(list.team) + "\n";
    // Every player row has five fields, with "si" or nothing for the flags, which is what mark()
    // reads back. Numbers and flags never need quoting.
    for (const Player& p : list.players)
        out += "jugador," + std::to_string(p.number) + "," + quote(p.name) + "," + (p.goalkeeper ? "si" : "") + "," +
               (p.captain ? "si" : "") + "\n";
    // The role goes in the second column and the name in the third, the order fromCsv reads them
    // in.
    for (const Official& o : list.officials) out += "oficial," + quote(o.role) + "," + quote(o.name) + "\n";
    return out;
}

// Each row is judged as soon as it is read. The first refusal drops everything read so far, so the
// caller gets either a whole list or an error.
Parsed fromCsv(const std::string& input) {
    std::string text = input;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a spreadsheet's byte-order mark
    // A spreadsheet set up for Spanish writes ';' between fields.
    const auto firstBreak = text.find_first_of("\r\n");
    const std::string first = text.substr(0, firstBreak);
    // ';' is chosen only when the raw first line has a semicolon and no comma:
    // "tipo;numero;nombre" switches, but a line holding both characters keeps ','.
    const char sep = first.find(';') != std::string::npos && first.find(',') == std::string::npos ? ';' : ',';

    std::vector<Line> lines;
    int bad = 0;
    if (!split(text, sep, lines, bad))
        return {std::nullopt, "Línea " + std::to_string(bad) + ": falta cerrar unas comillas."};

    TeamList list;
    // numberLine maps each shirt number to the line that first used it, for the duplicate message.
    // captainLine stays 0 until a captain is read.
    std::map<int, int> numberLine;
    int captainLine = 0;
    // Builds a result with no list and a message prefixed with the row's line.
    auto refuse = [](const Line& l, const std::string& why) {
        return Parsed{std::nullopt, "Línea " + std::to_string(l.number) + ": " + why};
    };
    // header turns true at the first meaningful row, so only a "tipo" row that comes first is
    // skipped. A later one falls through to the unknown-kind refusal.
    bool header = false;
    for (const Line& l : lines) {
        // Blank rows and rows whose first field starts with '#' are skipped wherever they appear.
        if (blank(l) || at(l, 0).rfind("#", 0) == 0) continue;
        const std::string kind = folded(at(l, 0));
        if (!header && kind == "tipo") {
            header = true;
            continue;
        }
        header = true;
        if (kind == "equipo") {
            // Extra columns after the name pass only if they are blank, so "equipo,Club,," is
            // accepted.
            if (l.fields.size() > 2 && !blank(Line{0, {l.fields.begin() + 2, l.fields.end()}}))
                return refuse(l, "la fila de equipo lleva solo el nombre.");
            // A later team row overwrites the name from an earlier one.
            list.team = at(l, 1);
            continue;
        }
        if (kind == "jugador") {
            // Checks run in a fixed order (column count, number, repeat, name, flags, second
            // captain, size limit), so a row with several faults reports the first of these.
            if (l.fields.size() > 5)
                return refuse(l, "sobran columnas (un jugador lleva tipo, número, nombre, portero y capitán).");
            int n = 0;
            if (!readNumber(at(l, 1), n))
                return refuse(l, "el número \"" + at(l, 1) + "\" no es un número de camiseta entre 1 y 99.");
            if (numberLine.count(n))
                return refuse(l, "el número " + std::to_string(n) + " ya está en la lista (línea " +
                                     std::to_string(numberLine[n]) + ").");
            if (at(l, 2).empty()) return refuse(l, "falta el nombre del jugador " + std::to_string(n) + ".");
            const auto keeper = mark(at(l, 3)), captain = mark(at(l, 4));
            if (!keeper) return refuse(l, "en la columna portero va \"si\" o nada, no \"" + at(l, 3) + "\".");
            if (!captain) return refuse(l, "en la columna capitán va \"si\" o nada, no \"" + at(l, 4) + "\".");
            if (*captain && captainLine)
                return refuse(l, "ya hay un capitán (línea " + std::to_string(captainLine) + ").");
            // An eleventh valid player row is refused here, after its other checks and before
            // anything is recorded.
            if (list.players.size() == kMaxPlayers) return refuse(l, "una lista lleva como mucho 10 jugadores.");
            numberLine[n] = l.number;
            if (*captain) captainLine = l.number;
            list.players.push_back({n, at(l, 2), *keeper, *captain});
            continue;
        }
        if (kind == "oficial") {
            // At most three columns: the role may be empty, but the name may not.
            if (l.fields.size() > 3) return refuse(l, "sobran columnas (un oficial lleva tipo, cargo y nombre).");
            if (at(l, 2).empty()) return refuse(l, "falta el nombre del oficial.");
            if (list.officials.size() == kMaxOfficials) return refuse(l, "una lista lleva como mucho 4 oficiales.");
            list.officials.push_back({at(l, 1), at(l, 2)});
            continue;
        }
        // Any other first field, including a "tipo" row after the first meaningful row, refuses
        // the text.
        return refuse(l, "el tipo debe ser \"jugador\", \"oficial\" o \"equipo\", no \"" + at(l, 0) + "\".");
    }
    // A text of only blanks, comments or a header gives an empty list with no error.
    return {list, {}};
}

std::string keptName(const std::string& team) {
    std::string out;
    for (char c : team) {
        // The byte is compared as unsigned, so the bytes of accented letters (0x80 and up) are
        // kept instead of being taken as control characters.
        const unsigned char u = static_cast<unsigned char>(c);
        out += u < 0x20 || std::string("/\\:*?\"<>|").find(c) != std::string::npos ? '_' : c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    while (!out.empty() && (out.front() == ' ' || out.front() == '.')) out.erase(out.begin());
    return out.empty() ? std::string() : "listas/" + out + ".csv";
}

// Numbers from kOfficialBase up pick an official by position, so 102 is the second one. A position
// past the list still gets text: 103 with two officials gives "el oficial 3".
std::string whoText(const TeamList& list, int number) {
    if (number >= kOfficialBase) {
        const std::size_t i = static_cast<std::size_t>(number - kOfficialBase);
        if (i < list.officials.size()) return list.officials[i].role + " " + list.officials[i].name;
        return "el oficial " + std::to_string(i + 1);
    }
    return "el n.º " + playerText(list, number);
}

// When two players share the number, the first one in the list is named.
std::string playerText(const TeamList& list, int number) {
    const Player* p = list.player(number);
    return p ? std::to_string(number) + " " + p->name : std::to_string(number);
}

}  // namespace tabrino::roster
