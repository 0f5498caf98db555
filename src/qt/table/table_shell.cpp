#include "qt/table/table_shell.h"

#include <QTimer>

#include "qt/shell/shell.h"

namespace tabrino::qt {

TableShell::TableShell(Program& p, Shell& shell, FeedServer& feed, SharedQuestions* questions)
    : p_(p), shell_(shell), server_(p, feed, random_, this) {
    if (questions) questions->setServer(&server_);
    server_.afterAction = [this] {
        // A device's action may start or stop the clock, as a click does.
        if (WindowView* v = shell_.view("Form1")) v->inputDone();
    };
    server_.changed = [this] {
        if (window_) window_->refresh();
    };
    p_.on("configuracion", "Check7", Event::Click, [this] {
        Window& w = p_.win("configuracion");
        switchOn(w["Check7"].checked());
        showState(w);
    });
    p_.on("configuracion", "Command3", Event::Click, [this] { openPairing(); });
    p_.addListener(this, Hearing::Show);
    for (Window* w : p_.windows()) windowCreated(*w);
}

TableShell::~TableShell() {
    p_.removeListener(this);
    delete window_;
}

void TableShell::switchOn(bool on) {
    if (on && p_.svc.feed && !p_.svc.feed->running()) {
        // The page lives on the feed's server: ticking the settings' own
        // box starts it as the operator's tick would, with its message.
        if (Window* w = p_.existing("configuracion"); w && w->shown())
            (*w)["Check6"].setChecked(true);
        else {
            std::string why;
            p_.svc.feed->start(why);
        }
    }
    server_.setOn(on);
}

void TableShell::openPairing() {
    if (!window_) window_ = new PairingWindow(server_, shell_.view("Form1"));
    window_->showOnOperatorScreen();
}

void TableShell::windowCreated(Window& w) {
    if (w.name() != "configuracion") return;
    // After the window's own load, which knows nothing of the table.
    QTimer::singleShot(0, this, [this] {
        if (Window* s = p_.existing("configuracion")) showState(*s);
    });
}

void TableShell::showState(Window& w) {
    if (w["Check7"].checked() != server_.on()) w["Check7"].setChecked(server_.on());
    w["Command3"].setEnabled(server_.on());
}

}  // namespace tabrino::qt
