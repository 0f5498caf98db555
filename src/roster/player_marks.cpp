/*
 * Converts the program-wide marks text to Mark records and back, and gives each kind the words
 * shown for it. readMarks and writeMarks are meant to round-trip: a number of 0 is written as "-",
 * and atoi reads "-" back as 0.
 */
#include "roster/player_marks.h"

#include <cstdlib>

namespace tabrino::roster {

std::vector<Mark> readMarks(const std::string& text) {
    std::vector<Mark> out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t nl = text.find('\n', from);
        // A last line without a newline ends at the text's end. After a trailing newline, from
        // equals size, so no empty mark is read.
        if (nl == std::string::npos) nl = text.size();
        const std::string line = text.substr(from, nl - from);
        from = nl + 1;
        std::vector<std::string> f;
        std::size_t a = 0;
        for (;;) {
            const std::size_t tab = line.find(' ', a);
            f.push_back(line.substr(a, tab == std::string::npos ? std::string::npos : tab - a));
            if (tab == std::string::npos) break;
            a = tab + 1;
        }
        // Any line without exactly five space-separated fields is skipped. An empty line gives one
        // field and a doubled space gives six, so neither yields a mark.
        if (f.size() != 5) continue;
        out.push_back({f[0], f[1], std::atoi(f[2].c_str()), f[3], f[4]});
    }
    return out;
}

std::string writeMarks(const std::vector<Mark>& marks) {
    std::string out;
    for (const Mark& m : marks)
        out += m.kind + " " + m.side + " " + (m.number ? std::to_string(m.number) : std::string("-")) + " " + m.period +
               " " + m.clock + "\n";
    return out;
}

std::string kindText(const std::string& kind) {
    if (kind == "gol") return "Gol";
    if (kind == "azul") return "Tarjeta azul";
    if (kind == "roja") return "Tarjeta roja";
    if (kind == "amarilla") return "Tarjeta amarilla";
    if (kind == "penal") return "Penal";
    // An unknown kind is shown as its own code.
    return kind;
}

}  // namespace tabrino::roster
