/*
 * Looks up window designs by name in one fixed table and lists that table's names in order. Both
 * the lookup and the name list read the same array, so adding a window is one entry.
 */
#include "assembly/window_catalog.h"
#include "display/display.h"
#include "events/events.h"
#include "roster/roster.h"
#include "settings/settings.h"
#include "shootout/shootout.h"
#include "table/pairing_desk.h"

namespace tabrino {

namespace {

// Pairs a window name with the function returning its design.
struct CatalogEntry {
    const char* name;
    const WindowDesign& (*design)();
};

// Every window of the program, once.
constexpr CatalogEntry kCatalog[] = {
    {"Form1", form1Design},           {"clontabrino", clontabrinoDesign},
    {"minuto", minutoDesign},         {"clonminuto", clonminutoDesign},
    {"penales", penalesDesign},       {"clonpenales", clonpenalesDesign},
    {"finpartido", finpartidoDesign}, {"clonfinpartido", clonfinpartidoDesign},
    {"tenencia", tenenciaDesign},     {"configuracion", configuracionDesign},
    {"planilla", planillaDesign},     {"mesa", table::mesaDesign},
};

}  // namespace

// Linear search by string equality. The first matching entry wins, and the returned pointer is the
// address of the reference that its design function gives.
const WindowDesign* designFor(const std::string& w) {
    for (const CatalogEntry& e : kCatalog)
        if (w == e.name) return &e.design();
    return nullptr;
}

const std::vector<std::string>& catalogWindowNames() {
    // Filled once, on the first call; later calls return the same vector.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const CatalogEntry& e : kCatalog) out.emplace_back(e.name);
        return out;
    }();
    return names;
}

}  // namespace tabrino
