#pragma once
// Driving the real program on an X server of the test's own (x_server.h)
// as an operator does: xdotool's pointer and keys, windows found by title,
// and what the program holds read back from its own match record.
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "record/journal.h"

namespace tabrino::test {

// Polls `condition` until it holds or `limitMs` passes; true if it held.
// Limits are generous: the machine may be busy with others' builds.
bool waitFor(const std::function<bool()>& condition, int limitMs = 20000);

// Runs a tool to its end and gives its standard output, trimmed.
QString run(const QString& program, const QStringList& args);
QString xdotool(const QStringList& args);

// The first visible window whose title matches the pattern, as a decimal
// id, or empty; and how many there are.
QString visibleWindow(const QString& title);
int visibleWindows(const QString& title);

// Where a window's client area lies on the screen.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};
ScreenRect geometryOf(const QString& windowId);

// The screen point of an element of the window `design` shown as the X
// window `windowId`, scaled from the design to the window's real size: the
// centre of the element's visible part, or `fromLeft` twips into it.
QPoint pointOn(const QString& windowId, const char* design, const char* element, float fromLeft = -1);

// Clicks there `count` times, `apartMs` apart. One click's point is a few
// pixels from the one before, so two calls never make a double click
// however quickly they follow each other.
void click(QPoint at, int count = 1, int apartMs = 80);

// Gives the window the keyboard, then presses `keys` ("Return", "alt+x").
void keysTo(const QString& windowId, const QString& keys);

// The whole of a suite's main: GoogleTest's suites run on an X server of
// their own (Xorg with the dummy driver, one screen of each of `modes`
// side by side), driven with xdotool; exit status 77 (skipped), with the
// reason, where either is missing here.
int runOnXorgDummy(int argc, char** argv, const QStringList& modes);

// The real program, in folders of its own (data, configuration, a private
// runtime folder), with no sound server unless one is given: the program
// then says so once, in a box "Sonidos".
class RealProgram {
public:
    explicit RealProgram(QString program);
    ~RealProgram();

    // Started with `args`, its output appended to output().
    bool start(const QStringList& args = {}, const QString& soundServer = QString());
    // Ended as a crash or a power cut ends it.
    void kill();
    bool running() const;

    // Waits for the operator window, answering the box about sound with
    // Return on the way; its id, or empty.
    QString board();

    QString folder(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QString output() const;
    record::Journal journal() const;
    record::State recorded() const;
    std::string recorded(const char* key) const { return recorded()[key]; }
    bool reads(const char* key, const std::string& text) const { return recorded(key) == text; }
    void keepFilesIfFailed(bool failed);

private:
    QString program_;
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
};

}  // namespace tabrino::test
