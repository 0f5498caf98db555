/*
 * Lets the operator edit a working copy of the key map, the draft, in a two-column table. Assign
 * puts the window into a capture state, and the next non-modifier key press becomes the selected
 * action's binding. Remove, Restablecer and capture change only the draft. Guardar hands the draft
 * to OperatorKeys, which puts it in use and saves it. Each change redraws the table with fill and
 * reports in the message line through say.
 */
#include "qt/keys/keys_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "qt/keys/key_chord.h"
#include "qt/keys/operator_keys.h"

namespace tabrino::qt {

// draft_ starts as a copy of the keys in use at construction, and showOnOperatorScreen copies them
// again.
KeysWindow::KeysWindow(OperatorKeys& keys)
    : QWidget(nullptr, Qt::Window),
      keys_(keys),
      draft_(keys.keys()),
      table_(new QTableWidget(this)),
      message_(new QLabel(this)) {
    setObjectName(QStringLiteral("teclas"));
    setWindowTitle(QStringLiteral("Teclas"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Elija una acción y pulse «Asignar tecla»; luego pulse la tecla, la "
                                            "combinación, la tecla del teclado numérico o el pedal que quiera usar."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    table_->setColumnCount(2);
    table_->setHorizontalHeaderLabels({QStringLiteral("Acción"), QStringLiteral("Tecla")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    // The window itself takes the keys while one is being captured.
    table_->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(table_, 1);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    layout->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    auto* assign = new QPushButton(QStringLiteral("Asignar tecla"), this);
    auto* remove = new QPushButton(QStringLiteral("Quitar tecla"), this);
    auto* defaults = new QPushButton(QStringLiteral("Restablecer"), this);
    auto* card = new QPushButton(QStringLiteral("Tarjeta de teclas"), this);
    auto* save = new QPushButton(QStringLiteral("Guardar"), this);
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    // Each button's object name is its caption.
    for (QPushButton* b : {assign, remove, defaults, card, save, close}) {
        b->setObjectName(b->text());
        // The keys go to the capture, never to a button that has the focus.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(assign, &QPushButton::clicked, this, &KeysWindow::startCapture);
    // A double-click on a row does the same as Assign, because selection follows the click first.
    connect(table_, &QTableWidget::cellDoubleClicked, this, &KeysWindow::startCapture);
    connect(remove, &QPushButton::clicked, this, [this] {
        if (const actions::Action* a = selected()) {
            // Only the draft loses the key. The keys in use change only after Guardar.
            draft_.unbind(a->id);
            fill();
            say(QStringLiteral("«%1» queda sin tecla.").arg(QString::fromUtf8(a->label)), false);
        }
    });
    connect(defaults, &QPushButton::clicked, this, [this] {
        // The whole draft is replaced, including keys the operator assigned but has not saved.
        draft_ = actions::KeyMap::defaults();
        fill();
        say(QStringLiteral("Teclas predeterminadas. Pulse «Guardar» para usarlas."), false);
    });
    connect(card, &QPushButton::clicked, this, [this] { keys_.openKeyCard(); });
    connect(save, &QPushButton::clicked, this, [this] {
        // The draft is put in use even when the save fails, and a non-empty result is shown as a
        // problem.
        const std::string problem = keys_.setKeys(draft_);
        if (problem.empty())
            say(QStringLiteral("Teclas guardadas."), false);
        else
            say(QString::fromStdString(problem), true);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    fill();
    // Row 0 is selected from the start so Assign has a target at once.
    table_->selectRow(0);
}

void KeysWindow::fill() {
    const auto& all = actions::catalog();
    // The current row is read before rows are replaced so the selection can be restored
    // afterwards.
    const int row = table_->currentRow();
    table_->setRowCount(static_cast<int>(all.size()));
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        const actions::Action& a = all[static_cast<std::size_t>(i)];
        const auto key = draft_.keyFor(a.id);
        table_->setItem(i, 0, new QTableWidgetItem(QString::fromUtf8(a.label)));
        // An action with no key shows a dash.
        table_->setItem(i, 1, new QTableWidgetItem(key ? QString::fromStdString(key->display()) : QStringLiteral("—")));
    }
    if (row >= 0) table_->selectRow(row);
}

const actions::Action* KeysWindow::selected() const {
    const int row = table_->currentRow();
    const auto& all = actions::catalog();
    // With no current row, -1 yields nullptr, and every caller then does nothing.
    return row >= 0 && row < static_cast<int>(all.size()) ? &all[static_cast<std::size_t>(row)] : nullptr;
}

void KeysWindow::say(const QString& text, bool problem) {
    // Problems show in bold red, and any other message clears that style.
    message_->setStyleSheet(problem ? QStringLiteral("color: #B00000; font-weight: bold;") : QString());
    message_->setText(text);
}

QString KeysWindow::message() const { return message_->text(); }

void KeysWindow::startCapture() {
    const actions::Action* a = selected();
    if (!a) return;
    capturing_ = true;
    // The window takes focus because the table and buttons refuse it, so the next key reaches
    // keyPressEvent.
    setFocus();
    say(QStringLiteral("Pulse la tecla para «%1» (Esc cancela).").arg(QString::fromUtf8(a->label)), false);
}

void KeysWindow::keyPressEvent(QKeyEvent* ev) {
    // Auto-repeats of a held key are never captured.
    if (!capturing_ || ev->isAutoRepeat()) return QWidget::keyPressEvent(ev);
    const actions::Action* a = selected();
    // Escape always cancels the capture, so Escape itself cannot be assigned from this window.
    if (ev->key() == Qt::Key_Escape || !a) {
        capturing_ = false;
        say(QString(), false);
        return;
    }
    const auto chord = chordOf(*ev);
    // Capture stays on, so Ctrl then C arrives as one chord on the second press.
    if (!chord) return;  // a modifier on its way to a combination
    capturing_ = false;
    // Capture has already ended, so after a refusal the operator must press Assign again.
    const std::string refusal = draft_.bind(a->id, *chord);
    if (!refusal.empty()) return say(QString::fromStdString(refusal), true);
    fill();
    say(QStringLiteral("%1: %2. Pulse «Guardar» para usarla.")
            .arg(QString::fromUtf8(a->label), QString::fromStdString(chord->display())),
        false);
}

void KeysWindow::showOnOperatorScreen() {
    // Unsaved edits are dropped each time the window is shown.
    draft_ = keys_.keys();
    fill();
    QScreen* screen = QGuiApplication::primaryScreen();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Form1") && w->screen()) screen = w->screen();
    const QRect area = screen->availableGeometry();
    // On a 1366×728 available area this gives min(819, 760) = 760 by min(582, 700) = 582.
    resize(std::min(area.width() * 3 / 5, 760), std::min(area.height() * 4 / 5, 700));
    move(area.center() - rect().center());
    show();
    raise();
    activateWindow();
}

}  // namespace tabrino::qt
