/*
 * Publishes the match to a league server through link_. board_ reports staleness, a 100 ms
 * single-shot timer batches those reports, and each timeout sends board_'s JSON. Each settled
 * record batch from the program tells the link the record changed. Status and problem callbacks
 * from the link are queued onto this object's thread, and status is shown as a small label at the
 * bottom right of Form1. ShellLink owns one LeagueShell and builds, starts or drops it as the
 * settings require.
 */
#include "qt/league/league_shell.h"

#include <QEvent>
#include <QLabel>
#include <QStringList>

#include "qt/services/qt_dialogs.h"
#include "qt/shell/shell.h"
#include "settings/settings.h"

namespace tabrino::qt {

LeagueShell::LeagueShell(Program& p, Shell& shell, const league::BrokerSettings& settings,
                         const std::string& recordPath, const std::string& markPath)
    : p_(p), shell_(shell), link_(client_, settings, recordPath, markPath), board_(p) {
    // A batch of changes is sent once; the link spaces the sends itself.
    boardTimer_.setSingleShot(true);
    // The timer is not restarted while running, so a burst of changes yields one send 100 ms after
    // its first change.
    boardTimer_.setInterval(100);
    connect(&boardTimer_, &QTimer::timeout, this, [this] { link_.boardChanged(board_.json()); });
    board_.setOnStale([this] {
        if (!boardTimer_.isActive()) boardTimer_.start();
    });
    link_.onStatus = [this](league::LinkStatus s) {
        // The queued call runs showStatus on this object's thread, whatever thread the link calls
        // from.
        QMetaObject::invokeMethod(
            this, [this, s] { showStatus(s); }, Qt::QueuedConnection);
    };
    link_.onProblem = [this](const std::string& text) {
        const QString t = QString::fromStdString(text);
        QMetaObject::invokeMethod(
            this, [t] { showNotice(QStringLiteral("Resultados en vivo"), t); }, Qt::QueuedConnection);
    };
    // After the recorder, so the record already holds what this batch settled.
    p_.addListener(this, Hearing::Record);
}

LeagueShell::~LeagueShell() {
    // The listener is removed first so no settled call reaches the link while it stops.
    p_.removeListener(this);
    link_.stop();
    // The label belongs to the operator window. If that window deleted it already, the pointer is
    // null and the delete does nothing.
    delete word_.data();
}

bool LeagueShell::start(std::string& why) {
    if (!link_.start(why)) return false;
    // Once connected, the current board goes out at once rather than waiting for the first change.
    link_.boardChanged(board_.json());
    return true;
}

void LeagueShell::settled(const std::string&) { link_.recordChanged(); }

void LeagueShell::showStatus(league::LinkStatus s) {
    status_ = s;
    showResultsState(p_);  // the settings window's frame, when open
    if (!word_) {
        QWidget* operatorWindow = shell_.view("Form1");
        // Without an operator window the status is still stored, but no label is made.
        if (!operatorWindow) return;
        word_ = new QLabel(operatorWindow);
        word_->setObjectName(QStringLiteral("estadoResultados"));
        word_->setToolTip(QStringLiteral("Resultados en vivo: conexión con el servidor de la liga"));
        word_->setStyleSheet(QStringLiteral("QLabel { color: #C0C0C0; background: transparent; font-size: 9px; }"));
        // The filter is installed once, with the label, so each resize of the window moves the
        // label.
        operatorWindow->installEventFilter(this);
    }
    word_->setText(QString::fromUtf8(league::statusWord(s)));
    word_->adjustSize();
    placeWord();
    word_->show();
}

bool LeagueShell::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) placeWord();
    // Resize events are only observed and are still passed on.
    return QObject::eventFilter(watched, event);
}

// Bottom right, out of the way of the board's own fields.
void LeagueShell::placeWord() {
    if (!word_ || !word_->parentWidget()) return;
    const QWidget* w = word_->parentWidget();
    // In an 800×600 window a 60×12 label lands at (736, 586).
    word_->move(w->width() - word_->width() - 4, w->height() - word_->height() - 2);
    word_->raise();
}

void ShellLink::prepare(const league::BrokerSettings& s) {
    league_ = std::make_unique<LeagueShell>(p_, shell_, s, recordPath_, markPath_);
    league_->keepUnsent();
    prepared_ = s;
}

bool ShellLink::start(const league::BrokerSettings& s, std::string& why) {
    if (running_) return true;
    // A shell prepared with other settings is rebuilt from the new ones.
    if (!league_ || !(prepared_ == s)) league_ = std::make_unique<LeagueShell>(p_, shell_, s, recordPath_, markPath_);
    prepared_ = s;
    if (!league_->start(why)) {
        // A failed start leaves no shell, so the next start builds a fresh one.
        league_.reset();
        return false;
    }
    running_ = true;
    return true;
}

void ShellLink::stop() {
    // What is not sent yet is kept aside by the link as it stops.
    league_.reset();
    running_ = false;
}

league::BrokerSettings brokerSettingsFor(const QStringList& args, std::string& why, bool& fileBroken) {
    league::BrokerSettings s = league::loadSettings(league::defaultSettingsPath(), why);
    // fileBroken reflects only the settings file. Problems with --broker are appended to why
    // afterwards.
    fileBroken = !why.empty();
    if (const qsizetype at = args.indexOf(QStringLiteral("--broker")); at >= 0) {
        std::string bad;
        // A missing value after --broker, or one applyBrokerUrl refuses, clears the host and
        // appends the reason to why on a new line.
        if (at + 1 >= args.size() || !league::applyBrokerUrl(args.at(at + 1).toStdString(), s, bad)) {
            if (bad.empty()) bad = "Falta la dirección del servidor después de --broker.";
            why += (why.empty() ? "" : "\n") + bad + " El partido sigue sin publicar resultados.";
            s.host.clear();
        } else {
            // A valid --broker switches publishing on, whatever the settings file said.
            s.on = true;
        }
    }
    return s;
}

}  // namespace tabrino::qt
