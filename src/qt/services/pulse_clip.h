#pragma once
// A cue's sound held decoded in memory, and played on a stream of its own
// to the desktop's sound server (PulseAudio, or PipeWire in its place).
// Each play opens a new connection: a server that went away and came back
// is simply found again, with nothing in between to have given up.
#include <QString>
#include <atomic>
#include <memory>
#include <string>

#include <pulse/sample.h>

namespace tabrino::qt {

struct Clip {
    pa_sample_spec format{};
    std::string pcm;   // whole frames, in that format
    std::string name;  // the file's, for the server's stream list
};

// The PCM sound of a WAV file (8, 16, 24 or 32-bit integers, or 32-bit
// floats); null when the file is not one or does not hold all its header
// promises.
std::shared_ptr<const Clip> decodeWav(const QString& path);

// Plays `clip` aside, without waiting. It stops early when `turn` no
// longer holds `mine` (the same player was asked to play again).
void playAside(std::shared_ptr<const Clip> clip, std::shared_ptr<std::atomic<unsigned>> turn, unsigned mine);

}  // namespace tabrino::qt
