#pragma once
// Minimal readers for the generated sound files: MPEG-1 Layer III frame headers and the WAV header.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace sound_files {

inline std::vector<unsigned char> readBytes(const std::string& path) {
    const std::string bytes = readFile(path);
    return {bytes.begin(), bytes.end()};
}

struct Mp3Info {
    bool valid = false;
    int frames = 0;  // audio frames, the leading "Info"/"Xing" frame not counted
    bool tagFrame = false;
    int sampleRate = 0;
    int kbps = 0;  // of the first frame; every frame has it at a constant bit rate
    bool constantRate = true;
    bool mono = true;
    int delay = 0, padding = 0;  // from the encoder's tag: silence before and after the samples
    long samples() const { return frames * 1152L - delay - padding; }
};

// The encoder tag after "Info": flags, then the optional frame count, byte count, seek table and
// quality; then "LAME…" with the delay and padding as two 12-bit numbers at byte 21.
inline void readEncoderTag(const std::vector<unsigned char>& b, size_t info, Mp3Info& out) {
    auto u32 = [&](size_t at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
    };
    if (info + 8 > b.size()) return;
    uint32_t flags = u32(info + 4);
    size_t at =
        info + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    if (at + 24 > b.size() || std::memcmp(&b[at], "LAME", 4) != 0) return;
    out.delay = b[at + 21] << 4 | b[at + 22] >> 4;
    out.padding = (b[at + 22] & 0x0F) << 8 | b[at + 23];
}

// Walks the frames from the first byte to the last; any gap or stray byte makes the file invalid.
inline Mp3Info readMp3(const std::vector<unsigned char>& b) {
    static const int kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[4] = {44100, 48000, 32000, 0};
    Mp3Info info;
    size_t at = 0;
    bool first = true;
    while (at + 4 <= b.size()) {
        // sync, MPEG-1, Layer III
        if (b[at] != 0xFF || (b[at + 1] & 0xFE) != 0xFA) return info;
        int kbps = kKbps[b[at + 2] >> 4], rate = kRates[(b[at + 2] >> 2) & 3], padding = (b[at + 2] >> 1) & 1;
        if (!kbps || !rate) return info;
        size_t length = 144000 * kbps / rate + padding;
        if (at + length > b.size()) return info;
        if (first) {
            info.sampleRate = rate;
            info.kbps = kbps;
            // mono side information is 17 bytes; the tag follows it
            info.tagFrame = at + 25 <= b.size() && (std::memcmp(&b[at + 21], "Info", 4) == 0 ||
                                                    std::memcmp(&b[at + 21], "Xing", 4) == 0);
            if (info.tagFrame) readEncoderTag(b, at + 21, info);
        } else if (kbps != info.kbps || rate != info.sampleRate) {
            info.constantRate = false;
        }
        info.mono = info.mono && (b[at + 3] >> 6) == 3;
        if (!(first && info.tagFrame)) ++info.frames;
        first = false;
        at += length;
    }
    info.valid = at == b.size() && info.frames > 0;
    return info;
}

struct WavInfo {
    bool valid = false;
    int channels = 0, sampleRate = 0, bits = 0;
    uint32_t samples = 0;
};

inline WavInfo readWav(const std::vector<unsigned char>& b) {
    auto u32 = [&](size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
               uint32_t(b[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return int(b[at]) | int(b[at + 1]) << 8; };
    WavInfo w;
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVEfmt ", 8) ||
        std::memcmp(&b[36], "data", 4) || u16(20) != 1)
        return w;
    w.channels = u16(22);
    w.sampleRate = int(u32(24));
    w.bits = u16(34);
    w.samples = u32(40) / 2;
    w.valid = u32(4) == b.size() - 8 && u32(40) == b.size() - 44;
    return w;
}

}  // namespace sound_files
