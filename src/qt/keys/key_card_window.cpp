/*
 * Draws the operator's key card, with home, general and away actions in three columns and each
 * action's bound key beside its label. The same paintKeyCard draws into the window's body area and
 * onto an A4 landscape PDF page, so the screen and paper cards match. The window hides instead of
 * being deleted, which lets it be shown again with showOnOperatorScreen.
 */
#include "qt/keys/key_card_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "qt/keys/operator_keys.h"

namespace tabrino::qt {

namespace {

// Home actions under the left hand, away under the right, the rest between,
// as the keys lie on the keyboard.
int columnOf(const actions::Action& a) {
    const std::string_view id = a.id;
    // rfind from position 0 only matches at the start, so this is a prefix test.
    if (id.rfind("home_", 0) == 0) return 0;
    if (id.rfind("away_", 0) == 0) return 2;
    return 1;
}

const char* kColumnTitles[] = {"LOCAL", "GENERAL", "VISITA"};

}  // namespace

void paintKeyCard(QPainter& painter, const QRect& area, const OperatorKeys& keys) {
    painter.save();
    painter.fillRect(area, Qt::white);
    std::vector<std::vector<const actions::Action*>> columns(3);
    for (const actions::Action& a : actions::catalog()) columns[columnOf(a)].push_back(&a);
    std::size_t rows = 0;
    for (const auto& c : columns) rows = std::max(rows, c.size());
    // Everything scales with the area: the same card on screen and on paper.
    const int margin = area.width() / 40;
    const int titleHeight = area.height() / 14;
    // One extra row is left for the column heading, and two title heights cover the title and the
    // gap below it. For example, with the 720×420 body and 10 rows in the longest column: margin
    // 18, title 30, row min((420−36−60)/11, 720/35) = min(29, 20) = 20, columns (720−36)/3 = 228.
    const int rowHeight = std::min((area.height() - 2 * margin - titleHeight * 2) / int(rows + 1), area.width() / 35);
    const int columnWidth = (area.width() - 2 * margin) / 3;
    QFont title = painter.font();
    title.setBold(true);
    title.setPixelSize(titleHeight * 3 / 5);
    painter.setFont(title);
    painter.setPen(Qt::black);
    painter.drawText(QRect(area.left() + margin, area.top() + margin, area.width() - 2 * margin, titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tabrino de Hockey: teclas del operador"));
    QFont head = title, body = title;
    head.setPixelSize(rowHeight * 3 / 5);
    body.setBold(false);
    body.setPixelSize(rowHeight * 11 / 20);
    QFont key = body;
    key.setBold(true);
    const int top = area.top() + margin + titleHeight * 3 / 2;
    for (int c = 0; c < 3; ++c) {
        const int left = area.left() + margin + c * columnWidth;
        painter.setFont(head);
        painter.drawText(QRect(left, top, columnWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromLatin1(kColumnTitles[c]));
        for (std::size_t r = 0; r < columns[c].size(); ++r) {
            const actions::Action& a = *columns[c][r];
            const QRect row(left, top + int(r + 1) * rowHeight, columnWidth - margin / 2, rowHeight);
            // Every other row, starting with the first, is shaded to guide the eye across the
            // columns.
            if (r % 2 == 0) painter.fillRect(row, QColor(0xEE, 0xEE, 0xEE));
            const auto bound = keys.keys().keyFor(a.id);
            // An action with no key bound shows a dash so that its row is never empty.
            const QString keyText = bound ? QString::fromStdString(bound->display()) : QStringLiteral("—");
            painter.setFont(key);
            // The key's box is capped at half the row so that a long key name cannot push its
            // label out.
            const int keyWidth =
                std::min(row.width() / 2, QFontMetrics(key).horizontalAdvance(keyText) + rowHeight / 2);
            painter.drawText(row.adjusted(rowHeight / 5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, keyText);
            painter.setFont(body);
            QFont fitted = body;
            const QRect labelBox = row.adjusted(keyWidth + rowHeight / 3, 0, 0, 0);
            const QString label = QString::fromUtf8(a.label);
            // Long labels get a smaller letter rather than losing words.
            while (QFontMetrics(fitted).horizontalAdvance(label) > labelBox.width() && fitted.pixelSize() > 6)
                fitted.setPixelSize(fitted.pixelSize() - 1);
            painter.setFont(fitted);
            painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, label);
        }
    }
    painter.restore();
}

KeyCardWindow::KeyCardWindow(OperatorKeys& keys) : QWidget(nullptr, Qt::Window), keys_(keys), body_(new QWidget(this)) {
    setObjectName(QStringLiteral("keyCard"));
    setWindowTitle(QStringLiteral("Tarjeta de teclas"));
    // Closing only hides the window, so the same object is shown again later.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    body_->setMinimumSize(720, 420);
    // body_ only reserves room in the layout; the window's paintEvent draws the card into its
    // geometry. It ignores the mouse so that clicks fall through to the window.
    body_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(body_, 1);
    auto* buttons = new QHBoxLayout;
    auto* pdf = new QPushButton(QStringLiteral("Guardar PDF…"), this);
    auto* change = new QPushButton(QStringLiteral("Cambiar teclas…"), this);
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    auto* status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    buttons->addWidget(status, 1);
    buttons->addWidget(pdf);
    buttons->addWidget(change);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(change, &QPushButton::clicked, this, [this] { keys_.openKeysWindow(); });
    connect(pdf, &QPushButton::clicked, this, [this, status] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path =
            QFileDialog::getSaveFileName(this, QStringLiteral("Guardar la tarjeta de teclas"),
                                         folder + QStringLiteral("/teclas-tabrino.pdf"), QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty()) return;
        const QString problem = savePdf(path);
        // savePdf returns an empty string on success, so any text it returns is shown as the
        // problem.
        status->setText(problem.isEmpty() ? QStringLiteral("Guardada en %1").arg(path) : problem);
    });
}

void KeyCardWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintKeyCard(painter, body_->geometry(), keys_);
}

void KeyCardWindow::showOnOperatorScreen() {
    // The operator's screen is the board's; without a board, the primary one.
    QScreen* screen = QGuiApplication::primaryScreen();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Form1") && w->screen()) screen = w->screen();
    const QRect area = screen->availableGeometry();
    // The window takes 80% of the available area, capped at 1100×640, and is then centred on that
    // screen.
    resize(std::min(area.width() * 4 / 5, 1100), std::min(area.height() * 4 / 5, 640));
    move(area.center() - rect().center());
    show();
    raise();
    activateWindow();
}

QString KeyCardWindow::savePdf(const QString& path) const {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    // At 150 dpi the page's pixel size sets the area paintKeyCard scales to; the layout follows
    // from whatever width and height the writer reports.
    writer.setResolution(150);
    writer.setTitle(QStringLiteral("Tabrino de Hockey: teclas del operador"));
    QPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("No se pudo escribir el PDF en %1.").arg(path);
    paintKeyCard(painter, QRect(0, 0, writer.width(), writer.height()), keys_);
    // A PDF can fail when it is finished as well as when it is opened, so end() is checked too.
    if (!painter.end()) return QStringLiteral("No se pudo terminar el PDF en %1.").arg(path);
    return {};
}

}  // namespace tabrino::qt
