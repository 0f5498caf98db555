#include "qt/keys/operator_keys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>

#include "actions/keyboard.h"
#include "actions/quiet_spot.h"
#include "platform/files.h"
#include "qt/keys/key_card_window.h"
#include "qt/keys/key_chord.h"
#include "qt/keys/keys_window.h"
#include "qt/paint/geometry.h"
#include "qt/services/qt_dialogs.h"
#include "qt/shell/shell.h"
#include "roster/roster.h"

namespace tabrino::qt {

namespace {

bool typesText(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

// Keys a focused push button would take as its own click.
bool pressesButtons(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

}  // namespace

QString OperatorKeys::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/teclas.conf");
}

OperatorKeys::OperatorKeys(Program& p, Shell& shell, const QString& file)
    : p_(p), shell_(shell), file_(platform::pathOf(file.toStdString())), noteTimer_(new QTimer(this)) {
    auto loaded = file_.load();
    map_ = loaded.map;
    if (!loaded.message.empty()) {
        // Said once, without stopping anything: the match goes on with the
        // default keys.
        const QString text = QString::fromStdString(loaded.message);
        QTimer::singleShot(0, this, [text] { showNotice(QStringLiteral("Teclas"), text); });
    }
    noteTimer_->setSingleShot(true);
    noteTimer_->setInterval(1200);
    connect(noteTimer_, &QTimer::timeout, this, [this] {
        if (note_) note_->hide();
    });
    p_.on("configuracion", "Command2", Event::Click, [this] { openKeysWindow(); });
    qApp->installEventFilter(this);
}

OperatorKeys::~OperatorKeys() {
    qApp->removeEventFilter(this);
    delete card_;
    delete keysWindow_;
}

std::string OperatorKeys::setKeys(const actions::KeyMap& map) {
    map_ = map;
    if (card_) card_->refresh();
    return file_.save(map);
}

void OperatorKeys::openKeyCard() {
    if (!card_) card_ = new KeyCardWindow(*this);
    card_->refresh();
    card_->showOnOperatorScreen();
}

void OperatorKeys::openKeysWindow() {
    if (!keysWindow_) keysWindow_ = new KeysWindow(*this);
    keysWindow_->showOnOperatorScreen();
}

bool OperatorKeys::eventFilter(QObject* watched, QEvent* ev) {
    if (ev->type() == QEvent::FocusIn && !boardFocusChecked_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* board = shell_.view("Form1");
        if (widget && board && widget->window() == board) {
            boardFocusChecked_ = true;
            // The toolkit hands the keyboard to the series list when the board
            // first comes up; the operator did not choose it, and the space
            // bar must start the clock, not type into the list.
            if (static_cast<QFocusEvent*>(ev)->reason() == Qt::ActiveWindowFocusReason && typesText(widget))
                QTimer::singleShot(0, widget, [widget] { widget->clearFocus(); });
        }
        return false;
    }
    if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::ShortcutOverride) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    QWidget* board = shell_.view("Form1");
    // On the shoot-out board the keys name the shooter of the shot just marked.
    QWidget* shootout = shell_.view("penales");
    if (target && shootout && target->window() == shootout && !p_.exited()) {
        const auto chord = chordOf(*static_cast<QKeyEvent*>(ev));
        if (!chord || chord->ctrl || chord->alt || chord->shift) return false;
        if (ev->type() == QEvent::ShortcutOverride) return false;
        return roster::entryKey(p_, chord->key);
    }
    if (!target || !board || target->window() != board || p_.exited()) return false;
    // Typing stays typing: the box with the focus gets every key. Escape
    // leaves a box of the board, so the keys are actions again.
    QWidget* focus = QApplication::focusWidget();
    auto* k = static_cast<QKeyEvent*>(ev);
    if (typesText(focus) || actions::typingFocus(p_)) {
        if (ev->type() == QEvent::KeyPress && k->key() == Qt::Key_Escape && focus && focus->window() == board &&
            !qobject_cast<QComboBox*>(focus->parentWidget())) {
            focus->clearFocus();
            return true;
        }
        if (ev->type() == QEvent::KeyPress && k->key() == Qt::Key_Escape && focus &&
            qobject_cast<QComboBox*>(focus->parentWidget()) && focus->window() == board) {
            focus->parentWidget()->clearFocus();
            return true;
        }
        return false;
    }
    const auto chord = chordOf(*k);
    const bool bound = chord && map_.actionFor(*chord);
    if (ev->type() == QEvent::ShortcutOverride) {
        // A bound key is the key map's, before any access key of a caption.
        if (bound) ev->accept();
        return bound;
    }
    // The digits, Enter, Backspace and Escape of an open player's entry,
    // which no action binds.
    if (!bound && chord && !chord->ctrl && !chord->alt && !chord->shift && !k->isAutoRepeat() &&
        roster::entryKey(p_, chord->key))
        return true;
    if (!bound) return pressesButtons(k->key()) && qobject_cast<QAbstractButton*>(target);
    return handleKey(board, k);
}

bool OperatorKeys::handleKey(QWidget*, QKeyEvent* k) {
    const actions::Chord chord = *chordOf(*k);
    actions::Press how = actions::Press::First;
    if (k->isAutoRepeat())
        how = actions::Press::Repeat;
    else if (lastKey_ == chord && sinceLastKey_.isValid() &&
             sinceLastKey_.elapsed() < QApplication::doubleClickInterval())
        how = actions::Press::QuickSecond;
    if (!k->isAutoRepeat()) {
        lastKey_ = chord;
        sinceLastKey_.restart();
    }
    press(chord, how);
    return true;
}

void OperatorKeys::press(const actions::Chord& chord, actions::Press how) {
    const auto r = actions::pressKey(p_, map_, chord, how);
    if (r.kind != actions::KeyResult::Ran) return;
    if (r.result.outcome == actions::Outcome::Shell) {
        if (std::string_view(r.action->id) == "key_card") openKeyCard();
        return;
    }
    // The action may have ended the program or the board.
    if (p_.exited()) return;
    if (WindowView* v = shell_.view("Form1")) v->inputDone();
    acknowledge(QString::fromStdString(r.result.acknowledgement));
}

void OperatorKeys::acknowledge(const QString& text) {
    WindowView* board = shell_.view("Form1");
    Window* f = p_.existing("Form1");
    if (!board || !f) return;
    // A thin strip: the board has one free band that wide, between the clock
    // and the away team's name, and the operator reads it from the laptop.
    const float width = f->width() * 0.40f, height = f->height() * 0.027f;
    const auto spot = actions::quietSpot(*f, width, height);
    if (!spot) return;
    if (!note_) {
        note_ = new QLabel(board);
        note_->setObjectName(QStringLiteral("keyNote"));
        note_->setAttribute(Qt::WA_TransparentForMouseEvents);
        note_->setAlignment(Qt::AlignCenter);
        note_->setStyleSheet(
            QStringLiteral("color: #FFFFFF; background: #202020; border: 1px solid #606060; padding: 0px;"));
    }
    const QRect box = toPixels(*spot);
    // Most of the strip's height, so it reads at a glance on a 768-line
    // laptop; the whole text, smaller where it is long: a cut word could
    // mislead.
    QFont font = note_->font();
    font.setBold(true);
    int size = std::max(12, box.height() * 3 / 4);
    for (; size > 10; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= box.width() - 8) break;
    }
    note_->setFont(font);
    note_->setGeometry(box);
    note_->setText(text);
    note_->show();
    note_->raise();
    noteTimer_->start();
}

}  // namespace tabrino::qt
