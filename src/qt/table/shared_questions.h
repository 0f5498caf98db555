#pragma once
// Questions asked while a device's action runs go to that device as well
// as the operator window; the first answer counts and closes the other
// box. The handler waits as it always does; every other question is the
// operator's alone.
#include <QPointer>

#include "platform/services.h"

namespace tabrino::qt {

class TableServer;

class SharedQuestions : public Dialogs {
public:
    explicit SharedQuestions(Dialogs& operatorDialogs) : operator_(operatorDialogs) {}
    void setServer(TableServer* server) { server_ = server; }

    Answer message(const std::string& text, const std::string& title, Buttons buttons, Icon icon) override;
    std::string input(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
        return operator_.input(prompt, title, defaultText);
    }
    void notice(const std::string& text, const std::string& title) override { operator_.notice(text, title); }

private:
    Dialogs& operator_;
    QPointer<TableServer> server_;
};

}  // namespace tabrino::qt
