/*
 * Draws a captioned group box, then paints the windowless elements lying inside the frame over it
 * and adds their count to the view's repaint total. Mouse events are passed on so the window
 * handles them.
 */
#include "qt/views/frame_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "form/element.h"
#include "qt/paint/element_painter.h"
#include "qt/views/window_view.h"

namespace tabrino::qt {

FrameView::FrameView(WindowView& view, const Element& frame, QWidget* parent)
    : QGroupBox(parent), view_(view), frame_(&frame) {
    setFlat(false);
}

void FrameView::paintEvent(QPaintEvent* ev) {
    QGroupBox::paintEvent(ev);
    // After detach or unload, only the toolkit's box is drawn.
    if (!frame_ || !view_.model()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRegion(ev->region());
    // Passing the frame restricts painting to its contents, clipped to the damaged region.
    view_.addRepaints(paintWindowless(painter, *view_.model(), frame_, ev->region(), view_.pictures()));
}

// An ignored event propagates to the parent widget and finally reaches the window view.
void FrameView::mousePressEvent(QMouseEvent* ev) { ev->ignore(); }
void FrameView::mouseReleaseEvent(QMouseEvent* ev) { ev->ignore(); }
void FrameView::mouseDoubleClickEvent(QMouseEvent* ev) { ev->ignore(); }
void FrameView::mouseMoveEvent(QMouseEvent* ev) { ev->ignore(); }

}  // namespace tabrino::qt
