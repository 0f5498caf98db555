// The 2025 card rules on the operator window: a yellow card per side, kept
// by player and without suspension, and the "5 s" control that sets the
// clock to 00:05 for a direct free hit or a penalty awarded under three
// seconds. The proposals a player's cards lead to are the entry's
// (player_entry.cpp): the referees decide, the table records.
#include "app/text.h"
#include "display/display.h"
#include "roster/roster_internal.h"

namespace tabrino::roster {

void wireRules2025(Program& p) {
    for (const char* side : {"Local", "Visita"}) {
        const std::string card = std::string("yellowCard") + side, count = std::string("yellowCount") + side;
        p.on("Form1", card, Event::Click, [&p, count] {
            if (p.rules2025 != "si") return;
            Element& c = p.form1()[count];
            c.setText(numberText(numericValue(c.text()) + 1));
            c.setVisible(true);
        });
        p.on("Form1", count, Event::DblClick, [&p, count] {
            Element& c = p.form1()[count];
            if (numericValue(c.text()) > 0) c.setText(numberText(numericValue(c.text()) - 1));
        });
    }
    p.on("Form1", "fiveSeconds", Event::Click, [&p] {
        Window& f = p.form1();
        if (p.rules2025 != "si" || p.timer1.enabled() || f["a"].text() != "00" ||
            (f["b"].text() != "01" && f["b"].text() != "02"))
            return;
        f["b"].setText("05");
        refrescaclon(p);
    });
}

}  // namespace tabrino::roster
