/*
 * Turns a text into a QR code image with libqrencode and shows it in a dialog-style window, above
 * the same text in large, mouse-selectable type. The constructor builds that image with
 * kModulePixels and shows a text message instead when the image comes back null. Closing the
 * window deletes it.
 */
#include "qt/feed/feed_code.h"

#include <qrencode.h>

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tabrino::qt {

QImage FeedCodeWindow::qrImage(const QString& text, int modulePixels) {
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that holds the bytes. The last argument
    // keeps letter case as it is.
    QRcode* code = QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    // Nothing was allocated, so nothing needs QRcode_free.
    if (!code) return {};
    constexpr int kQuiet = 4;
    // The code plus four blank modules on each side, scaled. For example, a 25-module code at 10
    // pixels a module gives (25 + 8) * 10 = 330 pixels a side.
    const int side = (code->width + 2 * kQuiet) * modulePixels;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // Scoped so the painter is finished with the image before the image is returned.
        QPainter p(&image);
        for (int y = 0; y < code->width; ++y)
            for (int x = 0; x < code->width; ++x)
                if (code->data[y * code->width + x] & 1)
                    p.fillRect((x + kQuiet) * modulePixels, (y + kQuiet) * modulePixels, modulePixels, modulePixels,
                               Qt::black);
    }
    // Freed only after the last read of code->data.
    QRcode_free(code);
    return image;
}

FeedCodeWindow::FeedCodeWindow(const QString& address, QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("codigoqr"));
    setWindowTitle(QStringLiteral("Transmision: el marcador en los teléfonos"));
    // The window deletes itself on close, so a QPointer holding it becomes null and a later
    // request has to build a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* how = new QLabel(QStringLiteral("Apunte la cámara del teléfono al código, o escriba en el navegador:"), this);
    how->setAlignment(Qt::AlignCenter);
    auto* where = new QLabel(address, this);
    where->setObjectName(QStringLiteral("direccion"));
    where->setAlignment(Qt::AlignCenter);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = where->font();
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    where->setFont(big);
    auto* code = new QLabel(this);
    code->setObjectName(QStringLiteral("codigo"));
    code->setAlignment(Qt::AlignCenter);
    // The QR code holds exactly the text shown in the label above it.
    const QImage image = qrImage(address, kModulePixels);
    if (image.isNull())
        code->setText(QStringLiteral("No se pudo dibujar el código QR; use la dirección."));
    else
        code->setPixmap(QPixmap::fromImage(image));
    auto* note =
        new QLabel(QStringLiteral("El teléfono debe estar conectado a la misma red (WiFi) que este computador."), this);
    note->setAlignment(Qt::AlignCenter);
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    // Closing here goes through the same close as the title bar, so the window is also deleted.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(how);
    layout->addWidget(where);
    // A stretch factor of 1 gives the code any extra height, and the text rows keep their own
    // size.
    layout->addWidget(code, 1);
    layout->addWidget(note);
    layout->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace tabrino::qt
