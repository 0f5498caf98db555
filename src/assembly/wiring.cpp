/*
 * Registers the operator window's load and unload and every area's handlers, then packages the
 * catalogue lookups together with this wiring as the match blueprint.
 */
#include "assembly/assembly.h"
#include "assembly/window_catalog.h"
#include "clock/clock.h"
#include "display/display.h"
#include "events/events.h"
#include "report/icon.h"
#include "roster/roster.h"
#include "settings/settings.h"
#include "shootout/shootout.h"

namespace tabrino {

void wireAll(Program& p) {
    // Form1's load and unload are registered before any area's handlers.
    p.onWindow("Form1", WindowEvent::Load, [&p] { Form_Load(p); });
    p.onWindow("Form1", WindowEvent::Unload, [&p] { Form_Unload(p); });
    wireTick(p);
    wireClockControl(p);
    wireSeriesField(p);
    wireHorn(p);
    wireMatchReset(p);
    wireGoalsAndNames(p);
    wireFouls(p);
    wireCards(p);
    wireTimeouts(p);
    wirePossession(p);
    wireMirror(p);
    wireScaling(p);
    wirePlacement(p);
    wireSettings(p);
    wireSettingsControls(p);
    wireShootoutBoard(p);
    wireMatchEnd(p);
    wireAbout(p);
    wireReportIcon(p);
    wireRoster(p);
}

const Blueprint& matchBlueprint() {
    // A single static instance holding designFor, catalogWindowNames and wireAll. Match passes it
    // to the Program constructor.
    static const Blueprint blueprint{designFor, catalogWindowNames, wireAll};
    return blueprint;
}

}  // namespace tabrino
