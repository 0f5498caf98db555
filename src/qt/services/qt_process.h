#pragma once
// Process-level services: the single running copy, quitting, the system
// highlight colour, the About window; and the monotonic clock of the timers.
#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/files.h"
#include "platform/services.h"

namespace tabrino::qt {

class QtProcess : public Process {
public:
    explicit QtProcess(const QString& lockPath = defaultLockPath());
    ~QtProcess() override;
    QtProcess(const QtProcess&) = delete;
    QtProcess& operator=(const QtProcess&) = delete;

    // Per user, beside the match record: a folder only this user can write.
    static QString defaultLockPath();

    // The lock is held by the system for as long as this process lives: a
    // copy that crashed leaves none, and nothing written in the file (empty,
    // garbled, another machine's) can keep a new copy out.
    bool anotherCopyRunning() override;
    // False when no lock could be taken (its folder is not this user's own):
    // another copy may then hold the record, which is not to be touched.
    bool holdsLock() override { return lock_.held(); }
    void quit() override;
    Rgb highlightColor() override;
    // One About window: a second click raises the open one.
    void showAbout() override;
    QWidget* aboutWindow() const { return about_; }

private:
    platform::SingleCopyLock lock_;
    QPointer<QWidget> about_;  // closes itself, or goes with the program
};

class QtClock : public MonotonicClock {
public:
    QtClock() { started_.start(); }
    std::int64_t nowMs() const override { return started_.elapsed(); }
    std::int64_t wallClockMs() const override { return QDateTime::currentMSecsSinceEpoch(); }

private:
    QElapsedTimer started_;
};

}  // namespace tabrino::qt
