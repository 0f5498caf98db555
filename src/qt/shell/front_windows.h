#pragma once
// Keeps every window the program opens for the operator (settings, time-out
// and shoot-out windows, question and notice boxes, the report, file
// dialogs, About) above the operator window, active, on the operator's
// screen, whatever window manager runs and whatever opened before it. A
// window manager that prevents focus stealing puts a new window below the
// one with the focus; a window transient for the operator window is kept
// above it and centred on it.
#include <QObject>

class QWidget;

namespace tabrino::qt {

class FrontWindows : public QObject {
public:
    explicit FrontWindows(QObject* parent = nullptr);
    bool eventFilter(QObject* o, QEvent* ev) override;

    // The operator window's view, when it exists.
    static QWidget* operatorWindow();
    // A window the public sees: it never takes the front or the focus.
    static bool isPublic(const QWidget* w);
};

}  // namespace tabrino::qt
