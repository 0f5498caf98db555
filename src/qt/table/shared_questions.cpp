/*
 * Shares a yes/no question with the device whose action is running, so the operator's box and that
 * device both show it. The table opens and closes the question, and the server carries its
 * messages to the device. Any other question, or one the table declines to open, goes to the
 * operator's dialogs unchanged.
 */
#include "qt/table/shared_questions.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <optional>

#include "qt/services/qt_dialogs.h"
#include "qt/table/table_server.h"

namespace tabrino::qt {

Answer SharedQuestions::message(const std::string& text, const std::string& title, Buttons buttons, Icon icon) {
    if (buttons != Buttons::YesNo || !server_ || !server_->table().acting())
        return operator_.message(text, title, buttons, icon);
    table::Table& table = server_->table();
    const auto asked = table.openQuestion(title, text);
    if (!asked) return operator_.message(text, title, buttons, icon);
    server_->sendTo(asked->device, asked->message);

    QMessageBox box(icon == Icon::Question ? QMessageBox::Question : QMessageBox::NoIcon,
                    title.empty() ? kDefaultTitle : QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("preguntaMesa"));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    // The answer stays empty until the first of the two paths fills it. Each path checks it first,
    // so whichever answers later is ignored.
    std::optional<Answer> answer;
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, [&] {
        if (!answer) answer = box.clickedButton() == yes ? Answer::Yes : Answer::No;
        loop.quit();
    });
    table.onAnswer = [&](bool y) {
        if (answer) return;
        answer = y ? Answer::Yes : Answer::No;
        box.done(0);
        loop.quit();
    };
    box.show();
    box.raise();
    box.activateWindow();
    // The loop only runs if nothing answered while the box was being shown. The handler is cleared
    // before returning because it captures the box and the loop by reference. With no answer at
    // all, the result is No.
    if (!answer) loop.exec();
    table.onAnswer = nullptr;
    if (const auto closed = table.closeQuestion(); closed && server_) server_->sendTo(closed->device, closed->message);
    return answer.value_or(Answer::No);
}

}  // namespace tabrino::qt
