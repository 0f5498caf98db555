#pragma once
// The operator's keys on the operator window: each bound key runs its
// action from the catalogue, a short note on the board says what it did,
// and F1 brings the key card. Keys typed into a text box stay typing.
#include <QElapsedTimer>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "actions/bindings_file.h"
#include "actions/key_map.h"
#include "actions/keyboard.h"
#include "app/program.h"
#include "qt/keys/key_card_window.h"
#include "qt/keys/keys_window.h"

class QTimer;
class QWidget;

namespace tabrino::qt {

class Shell;

class OperatorKeys : public QObject {
    Q_OBJECT

public:
    // Reads the operator's keys from `file` (their configuration folder).
    OperatorKeys(Program& p, Shell& shell, const QString& file);
    ~OperatorKeys() override;

    const actions::KeyMap& keys() const { return map_; }
    // New keys from the keys window: in use at once and saved. Empty, or a
    // Spanish message when they could not be saved.
    std::string setKeys(const actions::KeyMap& map);

    // A key pressed on the operator window (the event filter's way in).
    void press(const actions::Chord& key, actions::Press how);
    void openKeyCard();
    void openKeysWindow();
    // The note on the operator window, nullptr before the first key action.
    QLabel* note() const { return note_; }
    void acknowledge(const QString& text);

    // Where the operator's keys live when no file is given.
    static QString defaultFile();

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;

private:
    bool handleKey(QWidget* board, QKeyEvent* k);

    Program& p_;
    Shell& shell_;
    actions::BindingsFile file_;
    actions::KeyMap map_;
    QPointer<QLabel> note_;
    QTimer* noteTimer_;
    QPointer<KeyCardWindow> card_;
    QPointer<KeysWindow> keysWindow_;
    std::optional<actions::Chord> lastKey_;
    QElapsedTimer sinceLastKey_;
    bool boardFocusChecked_ = false;
};

}  // namespace tabrino::qt
