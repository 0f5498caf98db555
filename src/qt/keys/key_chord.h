#pragma once
// A key event of the toolkit as the key map names it.
#include <QKeyEvent>
#include <optional>

#include "actions/key_names.h"

namespace tabrino::qt {

// nullopt for a key the map has no name for (a bare modifier, a dead key).
std::optional<actions::Chord> chordOf(const QKeyEvent& ev);

}  // namespace tabrino::qt
