/*
 * Runs a private PulseAudio daemon for sound tests and records what reaches its output. start()
 * checks the tools, makes runtime and state folders in a temporary directory, and sets PULSE_*
 * variables on this process so that children and in-process players all use that daemon. launch()
 * starts the daemon, waits until pactl answers, then makes a null sink the default output.
 * startRecording() runs parec on the sink's monitor and appends raw samples to recorded_ from the
 * event loop, which waitForRecording and recording read. stop, resume and restart take the daemon
 * and recorder down and bring them back, with started_ telling whether this session's daemon is
 * up.
 */
#include "pulse_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QtEndian>

namespace tabrino::sound_test {

// dir_ is declared before runtime_, so the temporary directory exists when its path is taken.
PulseSession::PulseSession() : runtime_(dir_.filePath(QStringLiteral("run"))) {}

PulseSession::~PulseSession() {
    if (recorder_) {
        recorder_->kill();
        // The recorder ends before the server does.
        recorder_->waitForFinished(2000);
    }
    // Ends the server this session started, found by its own runtime folder.
    if (started_) run(QStringLiteral("pulseaudio"), {QStringLiteral("--kill")});
}

bool PulseSession::run(const QString& program, const QStringList& args, QString* out) {
    QProcess p;
    p.start(program, args);
    // A program still running after 10 s is killed, and the call fails without filling out.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    // Standard error is appended to standard output, so a failure reason carries the tool's error
    // messages.
    if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PulseSession::start() {
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        failure_ = QStringLiteral("pulseaudio, pactl or parec is not installed");
        return false;
    }
    // Both folders must exist before the daemon is pointed at them.
    if (!dir_.isValid() || !QDir().mkpath(runtime_) || !QDir().mkpath(dir_.filePath(QStringLiteral("state")))) {
        failure_ = QStringLiteral("no temporary folder for the sound server");
        return false;
    }
    const QString socket = runtime_ + QStringLiteral("/native");
    // Children (pulseaudio, pactl, parec) and this process's own sound
    // clients (the players under test) all use this server.
    qputenv("PULSE_RUNTIME_PATH", runtime_.toLocal8Bit());
    qputenv("PULSE_STATE_PATH", dir_.filePath(QStringLiteral("state")).toLocal8Bit());
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    qputenv("PULSE_COOKIE", dir_.filePath(QStringLiteral("cookie")).toLocal8Bit());

    return launch();
}

bool PulseSession::launch() {
    const QString socket = runtime_ + QStringLiteral("/native");
    QString log;
    // -D returns once the daemon has forked, -n skips the default startup script, an idle time of
    // -1 keeps the daemon up with no clients, and only the unix socket module is loaded, with
    // anonymous access on this session's socket.
    const bool daemon =
        run(QStringLiteral("pulseaudio"),
            {QStringLiteral("-D"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--system=false"),
             QStringLiteral("-n"), QStringLiteral("--disable-shm=yes"),
             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket},
            &log);
    if (!daemon) {
        failure_ = QStringLiteral("pulseaudio did not start: ") + log.trimmed();
        return false;
    }
    // Set before the answer check, so the destructor still kills a daemon that started but never
    // answers.
    started_ = true;
    QElapsedTimer wait;
    wait.start();
    // Polls every 50 ms, giving up after about 5 s.
    while (!run(QStringLiteral("pactl"), {QStringLiteral("info")})) {
        if (wait.elapsed() > 5000) {
            failure_ = QStringLiteral("pulseaudio started but does not answer");
            return false;
        }
        QThread::msleep(50);
    }
    // The sink runs at kRate and becomes the default, so players naming no sink end up there; the
    // || stops at the first failure, so log holds that step's output.
    if (!run(QStringLiteral("pactl"),
             {QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=") + sink_,
              QStringLiteral("rate=%1").arg(kRate)},
             &log) ||
        !run(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"), sink_}, &log)) {
        failure_ = QStringLiteral("no null sink: ") + log.trimmed();
        return false;
    }
    return true;
}

bool PulseSession::restart(const QString& sink) {
    if (!started_) return false;
    // The new name takes effect in the launch() and startRecording() that resume() runs.
    sink_ = sink;
    return stop() && resume();
}

bool PulseSession::stop() {
    if (!started_) return false;
    if (recorder_) {
        recorder_->kill();
        recorder_->waitForFinished(2000);
        recorder_.reset();
    }
    // The result is not checked; the loop below decides whether the server has ended.
    run(QStringLiteral("pulseaudio"), {QStringLiteral("--kill")});
    started_ = false;
    QElapsedTimer wait;
    wait.start();
    // The server counts as ended once pactl info fails.
    while (run(QStringLiteral("pactl"), {QStringLiteral("info")})) {
        if (wait.elapsed() > 5000) {
            failure_ = QStringLiteral("pulseaudio does not end");
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

bool PulseSession::resume() { return launch() && startRecording(); }

bool PulseSession::startRecording() {
    // Cleared, so sample counts start again from zero after every restart.
    recorded_.clear();
    recorder_ = std::make_unique<QProcess>();
    // Runs only while an event loop runs, which is why the waits below use QTest::qWait rather
    // than sleeping.
    QObject::connect(recorder_.get(), &QProcess::readyReadStandardOutput,
                     [this] { recorded_ += recorder_->readAllStandardOutput(); });
    recorder_->start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), sink_ + QStringLiteral(".monitor"), QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                      QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--latency-msec=20")});
    if (!recorder_->waitForStarted(5000)) return false;
    QElapsedTimer wait;
    wait.start();
    // The first bytes can take seconds to arrive, so this wait allows up to 8 s.
    while (recorded_.isEmpty()) {
        if (wait.elapsed() > 8000) return false;
        QTest::qWait(10);
    }
    // Once a fifth of a second more has been recorded, the samples come as
    // they are played.
    return waitForRecording(200);
}

bool PulseSession::waitForRecording(int ms) {
    // E.g. ms 200 at 44100 samples a second asks for 8820 samples beyond the current count.
    const std::size_t until = recordedSamples() + static_cast<std::size_t>(kRate) * static_cast<std::size_t>(ms) / 1000;
    QElapsedTimer t;
    t.start();
    while (recordedSamples() < until) {
        // The limit grows with the span asked for: 10 s plus four times ms.
        if (t.elapsed() > 10000 + 4 * ms) return false;
        QTest::qWait(10);
    }
    return true;
}

// Two bytes per mono s16le sample; a lone trailing byte is not counted.
std::size_t PulseSession::recordedSamples() const { return static_cast<std::size_t>(recorded_.size() / 2); }

std::vector<float> PulseSession::recording() const {
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(recorded_.size() / 2));
    for (qsizetype i = 0; i + 1 < recorded_.size(); i += 2)
        out.push_back(qFromLittleEndian<qint16>(recorded_.constData() + i) / 32768.0f);
    return out;
}

}  // namespace tabrino::sound_test
