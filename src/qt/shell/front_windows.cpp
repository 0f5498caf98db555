#include "qt/shell/front_windows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tabrino::qt {

FrontWindows::FrontWindows(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

QWidget* FrontWindows::operatorWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Form1")) return w;
    return nullptr;
}

bool FrontWindows::isPublic(const QWidget* w) { return w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus); }

bool FrontWindows::eventFilter(QObject* o, QEvent* ev) {
    if (ev->type() != QEvent::Show || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup || isPublic(w)) return false;
    QWidget* board = operatorWindow();
    if (w == board) return false;
    // Set before the window is mapped, so the window manager reads it as the
    // window comes up.
    if (board && board->isVisible() && w->windowHandle() && !w->windowHandle()->transientParent())
        w->windowHandle()->setTransientParent(board->windowHandle());
    QPointer<QWidget> shown(w);
    auto bringUp = [shown] {
        if (!shown || !shown->isVisible() || shown->isActiveWindow()) return;
        shown->raise();
        shown->activateWindow();
    };
    // Asked again a moment later: a window manager that prevents focus
    // stealing refuses the first request when the window was opened by a
    // click whose release it has not seen yet (the window's user time is
    // then older than the operator window's).
    QTimer::singleShot(0, w, bringUp);
    QTimer::singleShot(250, w, bringUp);
    QTimer::singleShot(1000, w, bringUp);
    return false;
}

}  // namespace tabrino::qt
