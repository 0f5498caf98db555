/*
 * Turns a WAV file into raw PCM held in memory and plays it on a detached thread through
 * PulseAudio's simple API. decodeWav reads the whole file at once, walks its RIFF chunks for a
 * usable "fmt " before the first "data", and trims that data to whole frames. playAside streams
 * those bytes in pieces of about 20 ms, checking a shared turn counter before each piece so that a
 * newer play of the same player cuts it short.
 */
#include "qt/services/pulse_clip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <thread>

#include <pulse/simple.h>

namespace tabrino::qt {

namespace {

// Float data is taken only at 32 bits; integer depths other than 8, 16, 24 or 32 are refused.
bool formatOf(quint16 tag, quint16 bits, pa_sample_format_t& out) {
    const bool floats = tag == 3;
    if (floats) {
        out = PA_SAMPLE_FLOAT32LE;
        return bits == 32;
    }
    switch (bits) {
        case 8: out = PA_SAMPLE_U8; return true;
        case 16: out = PA_SAMPLE_S16LE; return true;
        case 24: out = PA_SAMPLE_S24LE; return true;
        case 32: out = PA_SAMPLE_S32LE; return true;
        default: return false;
    }
}

}  // namespace

std::shared_ptr<const Clip> decodeWav(const QString& path) {
    // Only a plain file: a FIFO in its place would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    std::string bytes;
    // Files of 64 MiB or more, and anything but a regular file, leave bytes empty, so the RIFF
    // check below rejects them.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < 64 * 1024 * 1024) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            // A failed or zero read ends the loop; the buffer is cut to what arrived, so a
            // truncated data chunk then fails its bounds check.
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return nullptr;
    auto clip = std::make_shared<Clip>();
    clip->name = QFileInfo(path).fileName().toStdString();
    bool format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.data() + at + 4);
        if (id == "fmt " && at + 8 + 16 <= bytes.size()) {
            const char* f = bytes.data() + at + 8;
            quint16 tag = qFromLittleEndian<quint16>(f);
            const quint16 channels = qFromLittleEndian<quint16>(f + 2);
            const quint32 rate = qFromLittleEndian<quint32>(f + 4);
            const quint16 bits = qFromLittleEndian<quint16>(f + 14);
            // WAVE_FORMAT_EXTENSIBLE names its real format in its sub-format.
            if (tag == 0xFFFE && size >= 40 && at + 8 + 26 <= bytes.size()) tag = qFromLittleEndian<quint16>(f + 24);
            format = (tag == 1 || tag == 3) && channels > 0 && channels <= PA_CHANNELS_MAX && rate > 0 &&
                     rate <= PA_RATE_MAX && formatOf(tag, bits, clip->format.format);
            // Channels and rate are stored even when the format is refused; format stays false
            // then, so a later data chunk is rejected.
            clip->format.channels = static_cast<uint8_t>(channels);
            clip->format.rate = rate;
        } else if (id == "data") {
            if (!format || size == 0 || at + 8 + size > bytes.size()) return nullptr;
            const std::size_t frame = pa_frame_size(&clip->format);
            // Drops a trailing partial frame: with 16-bit stereo a frame is 4 bytes, so a
            // 1002-byte chunk keeps 1000.
            clip->pcm = bytes.substr(at + 8, size - size % frame);
            return clip->pcm.empty() ? nullptr : clip;
        }
        // Chunks are padded to even length, so a chunk of size 7 advances the position by 8 + 7 +
        // 1 = 16.
        at += 8 + std::size_t(size) + (size & 1);
    }
    return nullptr;
}

void playAside(std::shared_ptr<const Clip> clip, std::shared_ptr<std::atomic<unsigned>> turn, unsigned mine) {
    std::thread([clip = std::move(clip), turn = std::move(turn), mine] {
        // A short server buffer: the stream can be stopped within a blink
        // when the same player plays again.
        const auto small = static_cast<uint32_t>(pa_usec_to_bytes(100 * 1000, &clip->format));
        // Only the target length is set, to about 100 ms; the other fields stay at -1 so the
        // server chooses them.
        const pa_buffer_attr buffer{static_cast<uint32_t>(-1), small, static_cast<uint32_t>(-1),
                                    static_cast<uint32_t>(-1), static_cast<uint32_t>(-1)};
        int error = 0;
        pa_simple* stream = pa_simple_new(nullptr, "Tabrino de Hockey", PA_STREAM_PLAYBACK, nullptr, clip->name.c_str(),
                                          &clip->format, nullptr, &buffer, &error);
        if (!stream) return;  // no server now: this cue is lost, the next one tries again
        // The turn is checked between pieces, so a newer play stops this one within one piece plus
        // the server buffer; the max keeps a zero-byte piece from never advancing.
        const std::size_t chunk = std::max<std::size_t>(pa_usec_to_bytes(20 * 1000, &clip->format), 1);
        for (std::size_t at = 0; at < clip->pcm.size(); at += chunk) {
            if (turn->load() != mine) {
                // Flushing drops the audio already queued on the server, so the sound cut short
                // stops at once.
                pa_simple_flush(stream, &error);
                pa_simple_free(stream);
                return;
            }
            if (pa_simple_write(stream, clip->pcm.data() + at, std::min(chunk, clip->pcm.size() - at), &error) < 0) {
                pa_simple_free(stream);
                return;
            }
        }
        // Waits until the server has played everything written before the stream is freed.
        pa_simple_drain(stream, &error);
        pa_simple_free(stream);
    }).detach();
}

}  // namespace tabrino::qt
