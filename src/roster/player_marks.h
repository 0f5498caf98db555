#pragma once
// The events a player can be named for (goals, blue and red cards), in the
// order they happened in the match, each with the shirt number named for
// it or none yet. Kept as one program-wide text, one event a line:
//   kind side number period clock        ("gol local 7 1 24:30")
// kind "gol", "azul", "roja" or "amarilla"; side "local" or "visita"; number "-"
// while nobody is named; period and clock as the operator window showed
// them (none of these holds a blank). A shoot-out's shot is kind "penal",
// period "P" and, in place of the clock, its order in the side's series:
//   penal visita 10 P 3
#include <string>
#include <vector>

namespace tabrino::roster {

struct Mark {
    std::string kind, side;
    int number = 0;  // 0: nobody named
    std::string period, clock;
    bool operator==(const Mark&) const = default;
};

std::vector<Mark> readMarks(const std::string& text);
std::string writeMarks(const std::vector<Mark>& marks);

// "Gol", "Tarjeta azul", "Tarjeta roja", "Tarjeta amarilla", "Penal".
std::string kindText(const std::string& kind);

}  // namespace tabrino::roster
