#pragma once
// The window `teclas`: the operator gives each action any key or
// combination, a keypad key or a pedal's key; a key another action has is
// refused, naming that action; "Restablecer" brings the default keys back.
#include <QWidget>

#include "actions/key_map.h"

class QLabel;
class QTableWidget;

namespace tabrino::qt {

class OperatorKeys;

class KeysWindow : public QWidget {
    Q_OBJECT

public:
    explicit KeysWindow(OperatorKeys& keys);
    void showOnOperatorScreen();
    // The keys as they stand in the window, saved or not.
    const actions::KeyMap& draft() const { return draft_; }
    // The next key pressed goes to the action of the selected row.
    void startCapture();
    bool capturing() const { return capturing_; }
    QString message() const;

protected:
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void fill();
    const actions::Action* selected() const;
    void say(const QString& text, bool problem);

    OperatorKeys& keys_;
    actions::KeyMap draft_;
    QTableWidget* table_;
    QLabel* message_;
    bool capturing_ = false;
};

}  // namespace tabrino::qt
