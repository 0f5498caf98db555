/*
 * Builds real toolkit widgets for a window's windowed elements and keeps them in step with the
 * model in both directions. The constructor creates each widget under its frame's widget or under
 * the view, then stacks them. sync copies one model property into a widget with that widget's
 * signals blocked, so writing the model's value back is never taken as operator input. Operator
 * input arrives through the widgets' signals and through eventFilter, which records where the left
 * button was released; activated then routes that point through the view's hit test. After detach,
 * every handler does nothing because the window pointer is null.
 */
#include "qt/views/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "qt/paint/element_painter.h"
#include "qt/paint/fonts.h"
#include "qt/views/frame_view.h"
#include "qt/views/window_view.h"

namespace tabrino::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Sets the alpha byte to opaque, so a model colour whose top byte is zero is not drawn fully
// transparent.
QColor toColor(Rgb c) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | c)); }

Qt::Alignment lineAlignment(Align a) {
    switch (a) {
        case Align::Center: return Qt::AlignCenter;
        case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
        // Left, and any value not listed, falls through to left with vertical centring.
        case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

Controls::Controls(WindowView& view, Program& p, Window& w) : QObject(&view), view_(view), p_(p), w_(&w) {
    // Frames first, so the controls inside have their parent; then stack
    // every control from the back to the front of the window's order.
    std::vector<Element*> windowed;
    for (const auto& e : w.elements())
        if (isWindowed(e->kind())) windowed.push_back(e.get());
    // Frames move to the front and the other elements keep their order, so a control inside a
    // frame finds that frame's widget already in widgets_ when it is created.
    std::stable_sort(windowed.begin(), windowed.end(), [](const Element* a, const Element* b) {
        return (a->kind() == Kind::Frame) > (b->kind() == Kind::Frame);
    });
    for (Element* e : windowed) {
        QWidget* parent = &view_;
        if (e->container())
            if (auto it = widgets_.find(e->container()); it != widgets_.end()) parent = it->second;
        QWidget* widget = create(*e, parent);
        widgets_[e] = widget;
        elements_[widget] = e;
        // The filter lets eventFilter see this control's presses, releases, shortcuts and focus
        // changes before the widget does.
        widget->installEventFilter(this);
    }
    // The sort puts the highest zOrder first and each raise puts a widget on top of its siblings,
    // so the last one raised ends in front. For zOrders 2, 1 and 0, the element with 0 is
    // frontmost.
    std::sort(windowed.begin(), windowed.end(),
              [](const Element* a, const Element* b) { return a->zOrder() > b->zOrder(); });
    for (Element* e : windowed) {
        syncAll(*e);
        widgets_[e]->raise();
    }
}

// Returns null for windowless elements and for every element after detach.
QWidget* Controls::widget(const Element& e) const {
    auto it = widgets_.find(&e);
    return it == widgets_.end() ? nullptr : it->second;
}

void Controls::detach() {
    // Clearing the window first makes any signal that is still queued return early in its handler.
    w_ = nullptr;
    for (auto& [e, widget] : widgets_) {
        widget->removeEventFilter(this);
        widget->disconnect(this);
        // A frame drops its element, so its paint draws only the box. The widgets are not deleted
        // here; their Qt parents own them.
        if (auto* f = qobject_cast<FrameView*>(widget)) f->detach();
    }
    elements_.clear();
    widgets_.clear();
}

QWidget* Controls::create(Element& e, QWidget* parent) {
    // The lambdas hold the element by pointer; each handler checks w_ before using it.
    Element* el = &e;
    switch (e.kind()) {
        case Kind::Button: {
            auto* b = new QPushButton(parent);
            // Keeps the button from taking the default-button role when it gets focus.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, el] { activated(*el); });
            return b;
        }
        case Kind::CheckBox: {
            auto* c = new QCheckBox(parent);
            connect(c, &QCheckBox::clicked, this, [this, el] { activated(*el); });
            return c;
        }
        case Kind::OptionButton: {
            auto* r = new QRadioButton(parent);
            r->setAutoExclusive(false);  // the model clears the others of the container
            connect(r, &QRadioButton::clicked, this, [this, el] { activated(*el); });
            return r;
        }
        case Kind::ComboBox: {
            auto* c = new QComboBox(parent);
            c->setEditable(true);
            // The operator can type, but the typed text is never added as an item; the items come
            // only from Property::List.
            c->setInsertPolicy(QComboBox::NoInsert);
            // textEdited fires only on operator edits, not on setEditText, so model writes do not
            // come back as typing.
            connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, el](const QString& t) { typed(*el, t); });
            connect(c, qOverload<int>(&QComboBox::activated), this, [this, el](int i) { picked(*el, i); });
            return c;
        }
        case Kind::TextBox: {
            auto* t = new QLineEdit(parent);
            if (e.masked()) t->setEchoMode(QLineEdit::Password);
            connect(t, &QLineEdit::textEdited, this, [this, el](const QString& s) { typed(*el, s); });
            return t;
        }
        case Kind::Frame: return new FrameView(view_, e, parent);
        default: break;
    }
    return nullptr;
}

void Controls::syncAll(const Element& e) {
    // Visible comes last, so a widget is shown only after its geometry, font and text are set.
    for (Property p : {Property::Geometry, Property::Font, Property::Color, Property::Align, Property::List,
                       Property::Text, Property::Checked, Property::Tooltip, Property::Enabled, Property::Visible})
        sync(e, p);
}

void Controls::sync(const Element& e, Property p) {
    QWidget* widget = this->widget(e);
    if (!widget) return;
    const QSignalBlocker quiet(widget);
    switch (p) {
        case Property::Geometry: widget->setGeometry(elementBox(e)); break;
        case Property::Visible: widget->setVisible(e.visible()); break;
        case Property::Enabled: widget->setEnabled(e.enabled()); break;
        case Property::Tooltip: widget->setToolTip(qs(e.tooltip())); break;
        case Property::Font:
            // An empty face leaves the widget's current font in place.
            if (!e.font().face.empty()) widget->setFont(qtFont(e.font()));
            break;
        case Property::Color:
            // Buttons keep the system's colours; captions take the element's.
            if (e.kind() == Kind::CheckBox || e.kind() == Kind::OptionButton || e.kind() == Kind::Frame) {
                QPalette pal = widget->palette();
                // Only the enabled states, so a disabled caption greys out.
                pal.setColor(QPalette::Active, QPalette::WindowText, toColor(e.color()));
                pal.setColor(QPalette::Inactive, QPalette::WindowText, toColor(e.color()));
                widget->setPalette(pal);
            }
            break;
        case Property::Align:
            if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setAlignment(lineAlignment(e.align()));
            break;
        case Property::Text: {
            const QString text = qs(e.text());
            if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
                b->setText(text);  // "&" marks the access key, as in the design
            } else if (auto* f = qobject_cast<QGroupBox*>(widget)) {
                f->setTitle(text);
            } else if (auto* c = qobject_cast<QComboBox*>(widget)) {
                // Comparing first means the model echoing back what the operator just typed does
                // not move the cursor or clear the undo history.
                if (c->currentText() != text) c->setEditText(text);
            } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
                if (line->text() != text) line->setText(text);
            }
            break;
        }
        case Property::Checked:
            // Only checkable buttons take the state; a plain push button is skipped.
            if (auto* b = qobject_cast<QAbstractButton*>(widget); b && b->isCheckable()) b->setChecked(e.checked());
            break;
        case Property::List:
            if (auto* c = qobject_cast<QComboBox*>(widget)) {
                // The combo's line edit is a separate object, so the outer blocker does not cover
                // it.
                const QSignalBlocker quietLine(c->lineEdit());
                // Clearing the items also empties the edit text, which the next lines restore.
                c->clear();
                for (const std::string& item : e.list()) c->addItem(qs(item));
                c->setEditText(qs(e.text()));
            }
            break;
        case Property::Border:
        case Property::Picture: break;
    }
}

void Controls::activated(Element& e) {
    if (!w_) return;
    // A recorded release means a pointer click: the program hit-tests that point as an ordinary
    // click. Without one, the activation came from the keyboard.
    if (releasedAt_) {
        const QPoint at = *releasedAt_;
        releasedAt_.reset();
        view_.routeClick(at, false);
    } else {
        pressedByKey(e);
    }
    // The widget toggled itself; the model has the last word.
    if (!w_) return;
    // Handling the click may have detached this object, hence the second check above.
    if (e.kind() == Kind::CheckBox || e.kind() == Kind::OptionButton) sync(e, Property::Checked);
}

void Controls::pressedByKey(Element& e) {
    // Disabled elements and hidden windows ignore the key. An option button only ever sets itself.
    if (!w_ || !e.effectivelyEnabled() || !e.window().shown()) return;
    switch (e.kind()) {
        case Kind::CheckBox: e.setChecked(!e.checked()); break;
        case Kind::OptionButton: e.setChecked(true); break;
        default: p_.press(e); break;
    }
    view_.inputDone();
}

void Controls::typed(Element& e, const QString& text) {
    if (!w_) return;
    // This runs on every keystroke; the resulting Text sync finds the text unchanged and leaves
    // the line alone.
    e.setText(text.toStdString());  // the drop-down's and the box's Change
    view_.inputDone();
}

void Controls::picked(Element& e, int index) {
    if (!w_) return;
    auto* combo = qobject_cast<QComboBox*>(widget(e));
    if (!combo || index < 0) return;
    // The picked item becomes the element's text before the press, so the Click sees the new text.
    e.setTextSilently(combo->itemText(index).toStdString());
    if (w_) p_.press(e);  // picking an item is the list's Click
    view_.inputDone();
}

bool Controls::eventFilter(QObject* watched, QEvent* ev) {
    auto it = elements_.find(watched);
    if (!w_ || it == elements_.end()) return QObject::eventFilter(watched, ev);
    Element& e = *it->second;
    switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        // Any new press or key discards a stale release point, so a later keyboard activation is
        // not routed as a click.
        case QEvent::KeyPress: releasedAt_.reset(); break;
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(ev);
            auto* w = qobject_cast<QWidget*>(watched);
            // The filter runs before the widget's own release handling emits clicked, so activated
            // finds the point. Coordinates are mapped to the view: for a control at (100,40) and a
            // release at (5,5), the result is (105,45).
            if (m->button() == Qt::LeftButton && w) releasedAt_ = w->mapTo(&view_, m->position().toPoint());
            break;
        }
        case QEvent::Shortcut:
            // The access key of a caption ("poses&xion": Alt+X) presses the
            // control even where another control covers it.
            pressedByKey(e);
            if (w_ && (e.kind() == Kind::CheckBox || e.kind() == Kind::OptionButton)) sync(e, Property::Checked);
            // Consuming the shortcut stops the widget from also acting on it and reaching
            // activated a second time.
            return true;
        case QEvent::FocusIn: p_.setFocus(&e); break;
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(ev)->reason();
            // Another window or a menu taking the keyboard is no lost focus.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                // Only a real loss of focus tells the model the element was left.
                p_.leave(e);
                view_.inputDone();
            }
            break;
        }
        default: break;
    }
    return QObject::eventFilter(watched, ev);
}

}  // namespace tabrino::qt
