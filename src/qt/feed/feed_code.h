#pragma once
// The feed's address for the spectators, large, and its QR code for their
// phones' cameras, in a window on the operator's screen (never a public
// one: the public sees the board, not the program's settings).
#include <QImage>
#include <QString>
#include <QWidget>

namespace tabrino::qt {

class FeedCodeWindow : public QWidget {
public:
    explicit FeedCodeWindow(const QString& address, QWidget* parent = nullptr);

    // A QR code of `text`, `modulePixels` pixels a module, with the quiet
    // border of four modules scanners need; a null image when it cannot be
    // made.
    static QImage qrImage(const QString& text, int modulePixels);

    // Pixels a module: a phone held at arm's length reads it across a table.
    static constexpr int kModulePixels = 10;
};

}  // namespace tabrino::qt
