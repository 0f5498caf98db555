#pragma once
// Runs an action of the catalogue on the running program, through the
// pointer's own routing, and says in Spanish what came of it.
#include <string>

#include "actions/catalog.h"
#include "app/program.h"

namespace tabrino::actions {

enum class Outcome {
    Done,         // the element took it and something changed
    NoEffect,     // the element took it; the match did not allow it now
    Unavailable,  // hidden, covered, disabled or the window is not shown
    Shell,        // for the shell to carry out (the key card)
};

struct Result {
    Outcome outcome = Outcome::Unavailable;
    std::string acknowledgement;  // for the operator only, never the public
};

Result run(Program& p, const Action& a);

// The point of the element the pointer would click (twips of Form1).
struct Point {
    float x = 0, y = 0;
};
Point target(const Element& e);

}  // namespace tabrino::actions
