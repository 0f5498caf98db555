/*
 * Reads a 16-bit mono PCM WAV into floats and finds which cues sound in a range of it. cuesHeard
 * slides a Hann-windowed frame of kFrame samples in half-frame hops. In each frame it measures
 * every band by correlating with single frequencies, and the band's loudest probe stands for it. A
 * frame counts for a cue when its level clears both an absolute floor and a share of that frame's
 * strongest band, and cues counted in enough frames are returned. The window table and the band
 * list are each built once, on first use.
 */
#include "audio.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace tabrino::sound_test {

namespace {

constexpr std::size_t kFrame = 2048;  // about 46 ms at 44100 Hz
// A half-frame hop makes frames overlap by 1024 samples, so a tone of n samples lands in about n /
// 1024 frames.
constexpr std::size_t kHop = kFrame / 2;
// Below this amplitude (full scale 1) a band is silence or bleed.
constexpr double kFloor = 0.02;
// A band this far below the frame's strongest one is a harmonic of it.
constexpr double kShareOfStrongest = 0.3;
// Frames a cue must hold to count: the shortest cue (the beep) spans five.
constexpr int kFramesNeeded = 2;

// A band's level is the largest amplitude over its probes, so a tone that sits anywhere in Final's
// 540–710 Hz range, probed every 20 Hz, is still caught.
struct Band {
    Cue cue;
    std::vector<double> probesHz;
};

// The 1e-9 slack keeps the last step from being lost to floating-point drift; sweep(540, 710, 20)
// gives nine values, 540 through 700, since 720 passes the end.
std::vector<double> sweep(double from, double to, double step) {
    std::vector<double> v;
    for (double f = from; f <= to + 1e-9; f += step) v.push_back(f);
    return v;
}

const std::vector<Band>& bands() {
    static const std::vector<Band> b = {
        {Cue::Timbre, {247.0}}, {Cue::Final, sweep(540.0, 710.0, 20.0)},
        {Cue::Bip, {1000.0}},   {Cue::Aviso, {1400.0, 1600.0}},
        {Cue::Clin, {2093.0}},
    };
    return b;
}

// A Hann window of kFrame points, zero at both ends, computed once and shared by every amplitudeAt
// call.
const std::vector<double>& hann() {
    static const std::vector<double> w = [] {
        std::vector<double> v(kFrame);
        for (std::size_t i = 0; i < kFrame; ++i)
            v[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (kFrame - 1));
        return v;
    }();
    return w;
}

// Amplitude of the component at `hz` in one windowed frame.
double amplitudeAt(const float* x, double hz, int rate) {
    const auto& w = hann();
    double re = 0.0, im = 0.0, sumW = 0.0;
    // Phase advance per sample: 1000 Hz at 44100 Hz is about 0.1425 rad.
    const double step = 2.0 * std::numbers::pi * hz / rate;
    for (std::size_t i = 0; i < kFrame; ++i) {
        const double v = w[i] * x[i];
        re += v * std::cos(step * static_cast<double>(i));
        im -= v * std::sin(step * static_cast<double>(i));
        sumW += w[i];
    }
    // Doubling and dividing by the window's sum turns the correlation into a sine amplitude: a
    // full-scale tone exactly at hz gives about 1, matching kFloor's scale.
    return 2.0 * std::hypot(re, im) / sumW;
}

}  // namespace

Samples readMonoWav(const QString& path, int expectedRate) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    if (all.size() < 12 || !all.startsWith("RIFF") || all.mid(8, 4) != "WAVE") return {};
    bool pcmMono16 = false;
    // Walks the RIFF chunks from byte 12; each one has a 4-byte id and a little-endian size, then
    // its body.
    for (qsizetype at = 12; at + 8 <= all.size();) {
        const QByteArray id = all.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(all.constData() + at + 4);
        const char* body = all.constData() + at + 8;
        // The format must be PCM (1), one channel, the expected rate at offset 4 and 16 bits at
        // offset 14; a data chunk seen before a matching fmt is skipped.
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= all.size()) {
            pcmMono16 = qFromLittleEndian<quint16>(body) == 1 && qFromLittleEndian<quint16>(body + 2) == 1 &&
                        qFromLittleEndian<quint32>(body + 4) == quint32(expectedRate) &&
                        qFromLittleEndian<quint16>(body + 14) == 16;
        } else if (id == "data" && pcmMono16) {
            // The size is clamped to the bytes really present, so a cut-off file still yields the
            // samples it holds.
            const qsizetype bytes = std::min<qsizetype>(size, all.size() - at - 8);
            Samples out;
            // Dividing by 32768 maps -32768 to -1.0 and 32767 to just under 1.
            for (qsizetype i = 0; i + 1 < bytes; i += 2) out.push_back(qFromLittleEndian<qint16>(body + i) / 32768.0f);
            return out;
        }
        // Chunks are padded to an even length, so an odd size skips one more byte.
        at += 8 + qsizetype(size) + (size & 1);
    }
    return {};
}

std::set<Cue> cuesHeard(const Samples& s, int rate, std::size_t from, std::size_t to) {
    // Frames are taken only where all kFrame samples fit, so a range shorter than 2048 samples
    // hears nothing.
    to = std::min(to, s.size());
    std::map<Cue, int> frames;
    for (std::size_t at = from; at + kFrame <= to; at += kHop) {
        std::map<Cue, double> level;
        double strongest = 0.0;
        for (const Band& b : bands()) {
            double l = 0.0;
            for (double hz : b.probesHz) l = std::max(l, amplitudeAt(s.data() + at, hz, rate));
            level[b.cue] = l;
            strongest = std::max(strongest, l);
        }
        for (const auto& [cue, l] : level)
            if (l >= kFloor && l >= kShareOfStrongest * strongest) ++frames[cue];
    }
    std::set<Cue> heard;
    // The frames are counted over the whole range and need not be consecutive.
    for (const auto& [cue, n] : frames)
        if (n >= kFramesNeeded) heard.insert(cue);
    return heard;
}

std::string describe(const std::set<Cue>& cues) {
    std::string out;
    // Cues are listed in the set's order, separated by spaces, by their file names.
    for (Cue c : cues) out += std::string(out.empty() ? "" : " ") + cueFile(c);
    return out.empty() ? "(silence)" : out;
}

}  // namespace tabrino::sound_test
