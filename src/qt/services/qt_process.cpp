#include "qt/services/qt_process.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "platform/files.h"
#include "qt/services/qt_storage.h"
#include "qt/views/about_window.h"

namespace tabrino::qt {

QtProcess::QtProcess(const QString& lockPath) : lock_(lockPath.toStdString()) {}

QtProcess::~QtProcess() { delete about_.data(); }

QString QtProcess::defaultLockPath() { return recordFolder() + QStringLiteral("/tabrino-de-hockey.lock"); }

bool QtProcess::anotherCopyRunning() {
    // Beside the record it guards, in the user's own data folder.
    const std::string path = lock_.path();
    const std::size_t slash = path.find_last_of('/');
    std::string why;
    if (!lock_.held() && slash != std::string::npos) platform::makeFolders(path.substr(0, slash), why);
    // Without a safe place for the lock the operator is not kept from the
    // match; the record is then left alone (see holdsLock).
    return lock_.take() == platform::SingleCopyLock::Result::HeldByAnother;
}

void QtProcess::quit() { QCoreApplication::quit(); }

Rgb QtProcess::highlightColor() { return QGuiApplication::palette().color(QPalette::Highlight).rgb() & 0xFFFFFFu; }

void QtProcess::showAbout() {
    if (!about_) {
        about_ = new AboutWindow;
        // In the middle of the operator's screen, also where no window
        // manager places it (a bare kiosk session).
        about_->adjustSize();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            about_->move(screen->availableGeometry().center() - about_->rect().center());
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

}  // namespace tabrino::qt
