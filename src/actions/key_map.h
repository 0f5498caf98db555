#pragma once
// Which key runs which action: at most one key per action and one action
// per key, so a key never does two things.
#include <map>
#include <optional>
#include <string>

#include "actions/catalog.h"
#include "actions/key_names.h"

namespace tabrino::actions {

struct ParsedKeys;

class KeyMap {
public:
    // The keys of a machine where the operator never saved any.
    static KeyMap defaults();

    const Action* actionFor(const Chord& c) const;
    std::optional<Chord> keyFor(std::string_view actionId) const;

    // Binds the key to the action (its old key, if any, is freed). A key
    // that another action has is refused: the Spanish text names that
    // action; empty when bound.
    std::string bind(std::string_view actionId, const Chord& c);
    void unbind(std::string_view actionId);

    // The saved form: one "action = key" a line ("action =" when unbound).
    std::string write() const;
    // The map a saved text describes, or a Spanish message saying what in
    // it cannot be used (then the map is not to be used at all).
    static ParsedKeys read(const std::string& text);

    friend bool operator==(const KeyMap&, const KeyMap&) = default;

private:
    std::map<std::string, Chord> byAction_;
};

struct ParsedKeys {
    std::optional<KeyMap> map;
    std::string error;
};

}  // namespace tabrino::actions
