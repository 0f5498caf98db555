/*
 * A dialog over the board where the operator issues one-time pairing codes for a role and manages
 * paired devices. The constructor builds two columns. The left holds the role choice, the code in
 * large type, its time left, a QR image and the page address. The right holds a table of devices
 * that are not revoked, each with a revoke button. A one-second ticker calls refresh, which reads
 * the server's table state and rewrites every label and row. New codes and revokes go through the
 * server and refresh at once instead of waiting for the tick.
 */
#include "qt/table/pairing_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "qt/feed/feed_code.h"
#include "qt/table/table_server.h"

namespace tabrino::qt {

namespace {

// Object names for the role buttons; a value outside the switch gets an empty name.
const char* roleObjectName(table::Role r) {
    switch (r) {
        case table::Role::Timekeeper: return "rol_cronometrador";
        case table::Role::Scorer: return "rol_anotador";
        case table::Role::Possession: return "rol_posesion";
        case table::Role::Full: return "rol_mesa";
    }
    return "";
}

}  // namespace

PairingWindow::PairingWindow(TableServer& server, QWidget* board)
    : QWidget(board, Qt::Dialog), server_(server), ticker_(new QTimer(this)) {
    setObjectName(QStringLiteral("mesa"));
    setWindowTitle(QStringLiteral("Mesa en red: dispositivos de los oficiales"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);

    left->addWidget(new QLabel(QStringLiteral("Rol del nuevo dispositivo:"), this));
    roles_ = new QButtonGroup(this);
    for (table::Role r : table::roles()) {
        auto* b = new QRadioButton(QString::fromUtf8(table::roleName(r)), this);
        b->setObjectName(QString::fromLatin1(roleObjectName(r)));
        // The button id is the role's integer value, so newCode can cast checkedId back to a Role.
        roles_->addButton(b, static_cast<int>(r));
        left->addWidget(b);
    }
    // One button starts checked, and the group is exclusive by default, so checkedId is always a
    // real role.
    roles_->button(static_cast<int>(table::Role::Scorer))->setChecked(true);
    auto* issue = new QPushButton(QStringLiteral("Nuevo código"), this);
    issue->setObjectName(QStringLiteral("nuevocodigo"));
    connect(issue, &QPushButton::clicked, this, &PairingWindow::newCode);
    left->addWidget(issue);
    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("codigo"));
    code_->setAlignment(Qt::AlignCenter);
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = code_->font();
    big.setPointSizeF(big.pointSizeF() * 3);
    big.setBold(true);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    code_->setFont(big);
    left->addWidget(code_);
    expiry_ = new QLabel(this);
    expiry_->setObjectName(QStringLiteral("vigencia"));
    expiry_->setWordWrap(true);
    left->addWidget(expiry_);
    qr_ = new QLabel(this);
    qr_->setObjectName(QStringLiteral("qr"));
    qr_->setAlignment(Qt::AlignCenter);
    left->addWidget(qr_);
    address_ = new QLabel(this);
    address_->setObjectName(QStringLiteral("direccion"));
    address_->setAlignment(Qt::AlignCenter);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    left->addWidget(address_);
    left->addStretch(1);

    right->addWidget(new QLabel(QStringLiteral("Dispositivos emparejados:"), this));
    // Columns are name, role, last action and an untitled column holding the revoke button.
    devices_ = new QTableWidget(0, 4, this);
    devices_->setObjectName(QStringLiteral("dispositivos"));
    devices_->setHorizontalHeaderLabels(
        {QStringLiteral("Nombre"), QStringLiteral("Rol"), QStringLiteral("Última acción"), QString()});
    // The last-action column takes the spare width; the name and role columns are fitted to their
    // contents at the end of each refresh.
    devices_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    devices_->verticalHeader()->hide();
    devices_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    devices_->setSelectionMode(QAbstractItemView::NoSelection);
    right->addWidget(devices_, 1);
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    right->addWidget(close, 0, Qt::AlignRight);

    // The code's time left and a pairing closed by wrong codes, as they change.
    ticker_->setInterval(1000);
    connect(ticker_, &QTimer::timeout, this, &PairingWindow::refresh);
    ticker_->start();
    // The first refresh runs now, so the window is filled before the ticker's first second.
    refresh();
}

void PairingWindow::newCode() {
    const auto role = static_cast<table::Role>(roles_->checkedId());
    server_.table().newCode(role);
    refresh();
}

void PairingWindow::refresh() {
    auto& pairing = server_.table().pairing();
    // One reading of the time serves the closed check, the offer and both countdowns, so they
    // agree.
    const qint64 now = server_.table().nowMs();
    const auto offer = pairing.offer(now);
    const QString page = server_.pageAddress();
    if (!server_.on()) {
        code_->clear();
        qr_->clear();
        shownCode_.clear();
        expiry_->setText(QStringLiteral("La mesa en red está apagada: márquela en Configuraciones."));
    } else if (pairing.closed(now)) {
        code_->setText(QStringLiteral("------"));
        qr_->clear();
        shownCode_.clear();
        expiry_->setText(QStringLiteral("Emparejamiento cerrado por cinco códigos incorrectos seguidos: se abre "
                                        "de nuevo en %1 s.")
                             .arg((pairing.closedUntil() - now + 999) / 1000));
    } else if (offer) {
        const QString code = QString::fromStdString(offer->code);
        code_->setText(code);
        // The QR image is redrawn only when the code changes, not on every tick. The other
        // branches clear shownCode_, so a code shown again is redrawn.
        if (shownCode_ != code) {
            shownCode_ = code;
            // The phone's camera opens the page with the code filled in.
            const QImage image = FeedCodeWindow::qrImage(page + QStringLiteral("#") + code, 6);
            qr_->setPixmap(QPixmap::fromImage(image));
            // Whole, never squeezed: a cut code does not scan.
            qr_->setMinimumSize(image.size());
        }
        expiry_->setText(QStringLiteral("Para un dispositivo con el rol «%1». Vale %2 s más.")
                             .arg(QString::fromUtf8(table::roleName(offer->role)))
                             .arg((offer->expiresMs - now + 999) / 1000));
    } else {
        code_->clear();
        qr_->clear();
        shownCode_.clear();
        expiry_->setText(
            QStringLiteral("Elija el rol y pulse «Nuevo código»; el código vale dos minutos y un "
                           "dispositivo."));
    }
    address_->setText(page);

    // Rows follow this filtered list, so revoked devices take no row.
    std::vector<const table::Device*> live;
    for (const table::Device& d : server_.table().devices())
        if (!d.revoked) live.push_back(&d);
    // Setting the row count drops rows left over from devices now gone; the remaining items and
    // buttons are reused.
    devices_->setRowCount(static_cast<int>(live.size()));
    for (int row = 0; row < static_cast<int>(live.size()); ++row) {
        const table::Device& d = *live[static_cast<std::size_t>(row)];
        auto set = [&](int col, const std::string& text) {
            auto* item = devices_->item(row, col);
            if (!item) devices_->setItem(row, col, item = new QTableWidgetItem);
            item->setText(QString::fromStdString(text));
        };
        set(0, d.name);
        set(1, table::roleName(d.role));
        set(2, d.lastAction);
        auto* revoke = qobject_cast<QPushButton*>(devices_->cellWidget(row, 3));
        const QString name = QStringLiteral("retirar_%1").arg(d.id);
        // A button is kept only if its object name carries this row's device id. A row now showing
        // another device gets a new button, and setCellWidget deletes the old one.
        if (!revoke || revoke->objectName() != name) {
            revoke = new QPushButton(QStringLiteral("Retirar"), devices_);
            revoke->setObjectName(name);
            // The id is copied into the lambda because the device reference is valid only during
            // this refresh.
            const int id = d.id;
            connect(revoke, &QPushButton::clicked, this, [this, id] {
                server_.revoke(id);
                refresh();
            });
            devices_->setCellWidget(row, 3, revoke);
        }
    }
    devices_->resizeColumnToContents(0);
    devices_->resizeColumnToContents(1);
}

void PairingWindow::showOnOperatorScreen() {
    QScreen* screen =
        parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // Three quarters of the width up to 900 and nine tenths of the height up to 640: a 1920x1040
    // area gives 900x640, and a 1024x700 area gives 768x630.
    resize(std::min(area.width() * 3 / 4, 900), std::min(area.height() * 9 / 10, 640));
    move(area.center() - rect().center());
    // Contents are brought up to date before the window appears.
    refresh();
    show();
    raise();
    activateWindow();
}

}  // namespace tabrino::qt
