#pragma once
// The key card: every action and its key as bound now, on a window beside
// the board and as a one-page PDF to print and tape beside the laptop.
#include <QString>
#include <QWidget>

class QPainter;

namespace tabrino::qt {

class OperatorKeys;

// Draws the card into `area` (the window's body, or a PDF page).
void paintKeyCard(QPainter& painter, const QRect& area, const OperatorKeys& keys);

class KeyCardWindow : public QWidget {
    Q_OBJECT

public:
    explicit KeyCardWindow(OperatorKeys& keys);
    void refresh() { update(); }
    // Centred on the screen of the operator window, never a public screen.
    void showOnOperatorScreen();
    // Empty on success, else a Spanish message.
    QString savePdf(const QString& path) const;

protected:
    void paintEvent(QPaintEvent* ev) override;

private:
    OperatorKeys& keys_;
    QWidget* body_;
};

}  // namespace tabrino::qt
