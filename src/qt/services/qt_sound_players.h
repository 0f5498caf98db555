#pragma once
// The five sound players: each opened once on its file, decoded in
// advance, so a play sounds at once without waiting. Sounds go to the
// sound server on a stream of their own (see pulse_clip.h).
#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/services.h"
#include "qt/services/pulse_clip.h"

class QMediaDevices;

namespace tabrino::qt {

class QtSoundPlayers : public SoundPlayers {
public:
    explicit QtSoundPlayers(QString folder);
    ~QtSoundPlayers() override;

    bool open(int player, const std::string& file) override;
    void play(int player) override;
    void rewind(int player) override;
    bool hasOutput() override;

    // Told, once until sound comes back, that the machine has lost every
    // sound output in mid-match.
    void setOnOutputLost(std::function<void()> told) { onOutputLost_ = std::move(told); }

    // True when the file is a plain file that starts like a PCM WAV file the
    // players can decode, holding all the sound its header promises.
    static bool looksPlayable(const QString& path);
    // The same, given up on (false) when the look takes longer than the limit.
    static bool looksPlayableWithin(const QString& path, int limitMs);

private:
    // Said once when every output goes; nothing to reopen, as each play
    // finds the server anew.
    void outputsChanged();

    QString folder_;
    std::array<std::shared_ptr<const Clip>, 6> clips_;  // 1..5
    // Bumped by each play of a player, which stops its sound still running.
    std::array<std::shared_ptr<std::atomic<unsigned>>, 6> turns_;
    std::unique_ptr<QMediaDevices> devices_;
    std::unique_ptr<QObject> context_;  // ends the connections with this object
    std::function<void()> onOutputLost_;
    bool toldLost_ = false;
};

}  // namespace tabrino::qt
