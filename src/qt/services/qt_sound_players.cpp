#include "qt/services/qt_sound_players.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/program.h"

namespace tabrino::qt {

namespace {
// How long a look at a file may take before the file is given up on.
constexpr int kLookLimitMs = 1000;
}  // namespace

QtSoundPlayers::QtSoundPlayers(QString folder)
    : folder_(std::move(folder)), devices_(std::make_unique<QMediaDevices>()), context_(std::make_unique<QObject>()) {
    for (auto& t : turns_) t = std::make_shared<std::atomic<unsigned>>(0);
    QObject::connect(devices_.get(), &QMediaDevices::audioOutputsChanged, context_.get(), [this] { outputsChanged(); });
}

void QtSoundPlayers::outputsChanged() {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        if (!toldLost_ && onOutputLost_) onOutputLost_();
        toldLost_ = true;
        return;
    }
    toldLost_ = false;
}

QtSoundPlayers::~QtSoundPlayers() = default;

bool QtSoundPlayers::looksPlayable(const QString& path) {
    // Not blocking on open: a FIFO (or a device) in the file's place would
    // wait there for a writer; only a plain file is taken.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    QByteArray head;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        head.resize(64 * 1024);
        const ssize_t got = ::read(fd, head.data(), static_cast<size_t>(head.size()));
        head.resize(got > 0 ? got : 0);
    }
    ::close(fd);
    const qint64 fileSize = st.st_size;
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return false;
    // Walk the chunks: a PCM (or float) "fmt " and some "data" are needed.
    bool format = false;
    for (qsizetype at = 12; at + 8 <= head.size();) {
        const QByteArray id = head.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + at + 4);
        if (id == "fmt " && at + 8 + 16 <= head.size()) {
            const quint16 tag = qFromLittleEndian<quint16>(head.constData() + at + 8);
            const quint16 channels = qFromLittleEndian<quint16>(head.constData() + at + 10);
            const quint32 rate = qFromLittleEndian<quint32>(head.constData() + at + 12);
            format = (tag == 1 || tag == 3 || tag == 0xFFFE) && channels > 0 && rate > 0;
        } else if (id == "data") {
            // Sound that the header promises but the file does not hold
            // keeps the decoder waiting for it: such a file is refused.
            return format && size > 0 && qint64(at) + 8 + qint64(size) <= fileSize;
        }
        at += 8 + qsizetype(size) + (size & 1);
    }
    return false;
}

bool QtSoundPlayers::looksPlayableWithin(const QString& path, int limitMs) {
    // A hung network folder can block even the look at the file: the look
    // runs aside and is given up on after the limit (its thread is left to
    // end whenever the folder answers).
    auto result = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = result->get_future();
    std::thread([path, result] { result->set_value(looksPlayable(path)); }).detach();
    if (answer.wait_for(std::chrono::milliseconds(limitMs)) != std::future_status::ready) return false;
    return answer.get();
}

bool QtSoundPlayers::open(int n, const std::string& file) {
    if (n < 1 || n > 5) return false;
    const QString path = folder_ + QLatin1Char('/') + QString::fromStdString(file);
    auto& clip = clips_[static_cast<std::size_t>(n)];
    clip.reset();
    // Decoded here, at start-up, so a file that cannot be played is known
    // now and not at the first whistle; aside and within a limit, as a hung
    // network folder can block even the read.
    auto result = std::make_shared<std::promise<std::shared_ptr<const Clip>>>();
    std::future<std::shared_ptr<const Clip>> answer = result->get_future();
    std::thread([path, result] { result->set_value(decodeWav(path)); }).detach();
    if (answer.wait_for(std::chrono::milliseconds(kLookLimitMs)) != std::future_status::ready) return false;
    clip = answer.get();
    return clip != nullptr;
}

void QtSoundPlayers::play(int n) {
    if (n < 1 || n > 5) return;
    const auto i = static_cast<std::size_t>(n);
    if (!clips_[i]) return;
    // A new play cuts short the same player's sound still running, as a
    // player starts from the beginning; other players go on mixing.
    const unsigned mine = ++*turns_[i];
    playAside(clips_[i], turns_[i], mine);
}

bool QtSoundPlayers::hasOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

void QtSoundPlayers::rewind(int) {
    // Nothing to do: the next play starts from the beginning anyway, and
    // stopping here would silence the sound just started.
}

}  // namespace tabrino::qt
