#include "qt/table/table_shell.h"

#include <QLabel>

#include "qt/feed/feed_code.h"
#include "qt/shell/shell.h"

namespace tabrino::qt {

TableShell::TableShell(Program& p, Shell& shell, FeedServer& feed, SharedQuestions* questions)
    : p_(p), shell_(shell), server_(p, feed, random_, this) {
    if (questions) questions->setServer(&server_);
    server_.afterAction = [this] {
        // A device's action may start or stop the clock, as a click does.
        if (WindowView* v = shell_.view("Form1")) v->inputDone();
    };
    table::PairingDesk::Host host;
    host.switchOn = [this](bool on) {
        switchOn(on);
        return server_.on();
    };
    host.isOn = [this] { return server_.on(); };
    host.pageAddress = [this] { return server_.pageAddress().toStdString(); };
    host.revoke = [this](int device) { server_.revoke(device); };
    desk_ = std::make_unique<table::PairingDesk>(p_, server_.table(), host);
    desk_->onRefreshed = [this] { paintQr(); };
    server_.changed = [this] { desk_->refresh(); };
}

TableShell::~TableShell() {
    server_.changed = nullptr;
    desk_.reset();
    delete qr_;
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

void TableShell::paintQr() {
    WindowView* view = shell_.view("mesa");
    if (!view) return;
    if (!qr_ || qr_->parentWidget() != view) {
        delete qr_;
        qr_ = new QLabel(view);
        qr_->setObjectName(QStringLiteral("qr"));
        qr_->setAlignment(Qt::AlignCenter);
        qr_->setAttribute(Qt::WA_TransparentForMouseEvents);
        qrShown_.clear();
    }
    const QString text = QString::fromStdString(desk_->qrText());
    qr_->setGeometry(view->boxOf("qrCode"));
    if (text == qrShown_) return;
    qrShown_ = text;
    if (text.isEmpty()) {
        qr_->clear();
        qr_->hide();
        return;
    }
    // Whole, never squeezed: a cut code does not scan. Six pixels a module
    // fits the box; a phone reads it from the operator's screen.
    qr_->setPixmap(QPixmap::fromImage(FeedCodeWindow::qrImage(text, 6)));
    qr_->show();
}

}  // namespace tabrino::qt
