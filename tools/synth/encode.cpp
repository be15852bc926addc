/*
 * Turns float samples into 16-bit PCM, packs that as MP3 or WAV bytes in memory, and writes them
 * to disk. writeSound runs this path for one sound, and renderManifest feeds it the rendered items
 * of a JSON list one after another. Encoders report failure by an empty result; the two functions
 * above them return false and fill in the error text.
 */
#include "tools/synth/encode.h"

#include <lame.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace tools {
namespace {

struct LameCloser {
    void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

// Little-endian fields of the WAV header, written in place.
void put(unsigned char* at, uint32_t v, int bytes) {
    // Shifting the value puts the low byte first whatever the host's byte order.
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<int16_t> toPcm16(const Samples& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float x = std::fmax(-1.0f, std::fmin(1.0f, samples[i]));
        // The scale is 32767 on both sides, so -1.0 gives -32767 and -32768 is not produced. 0.5
        // gives 16383.5, which lrint rounds to the even 16384 in the default rounding mode.
        pcm[i] = static_cast<int16_t>(std::lrint(x * 32767.0f));
    }
    return pcm;
}

std::vector<unsigned char> encodeMp3(const std::vector<int16_t>& pcm, int kbps) {
    std::unique_ptr<lame_global_flags, LameCloser> gf(lame_init());
    if (!gf) return {};
    lame_set_num_channels(gf.get(), 1);
    lame_set_in_samplerate(gf.get(), kSampleRate);
    lame_set_out_samplerate(gf.get(), kSampleRate);
    lame_set_mode(gf.get(), MONO);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_brate(gf.get(), kbps);
    lame_set_quality(gf.get(), 5);
    lame_set_bWriteVbrTag(gf.get(), 1);  // an "Info" frame with the exact length, for gapless players
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0) return {};

    std::vector<unsigned char> out;
    // LAME's stated worst case is 1.25 bytes per sample plus 7200, here 10240 + 7200, with 16
    // bytes to spare.
    std::vector<unsigned char> chunk(7200 + 8192 * 5 / 4 + 16);
    const size_t kBlock = 8192;
    for (size_t at = 0; at < pcm.size(); at += kBlock) {
        int n = static_cast<int>(std::min(kBlock, pcm.size() - at));
        // The input has one channel, so the same pointer serves as left and right.
        int made = lame_encode_buffer(gf.get(), pcm.data() + at, pcm.data() + at, n, chunk.data(),
                                      int(chunk.size()));
        if (made < 0) return {};
        out.insert(out.end(), chunk.begin(), chunk.begin() + made);
    }
    // Emits the samples LAME still holds back. It has to come before the tag is fetched, as the
    // tag describes the finished stream.
    int made = lame_encode_flush(gf.get(), chunk.data(), int(chunk.size()));
    if (made < 0) return {};
    out.insert(out.end(), chunk.begin(), chunk.begin() + made);

    // The first frame was reserved for the tag; fill it in now that the length is known.
    size_t tagSize = lame_get_lametag_frame(gf.get(), chunk.data(), chunk.size());
    if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), chunk.data(), tagSize);
    return out;
}

std::vector<unsigned char> encodeWav(const std::vector<int16_t>& pcm) {
    const uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<unsigned char> out(44 + data);
    unsigned char* h = out.data();
    std::memcpy(h, "RIFF", 4);
    // Counts the bytes after this field, so the 44-byte header adds 44 - 8 = 36. 1000 samples give
    // data = 2000 and a value of 2036 here.
    put(h + 4, 36 + data, 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put(h + 16, 16, 4);
    put(h + 20, 1, 2);  // PCM
    put(h + 22, 1, 2);  // mono
    put(h + 24, kSampleRate, 4);
    // Bytes per second, then bytes per sample frame (2) and bits per sample (16); the three must
    // agree with the mono 16-bit layout.
    put(h + 28, kSampleRate * 2, 4);
    put(h + 32, 2, 2);
    put(h + 34, 16, 2);
    std::memcpy(h + 36, "data", 4);
    put(h + 40, data, 4);
    // The cast keeps the two's complement bits, so -1 is stored as FF FF.
    for (size_t i = 0; i < pcm.size(); ++i) put(h + 44 + 2 * i, static_cast<uint16_t>(pcm[i]), 2);
    return out;
}

bool writeSound(const std::string& path, const Samples& samples, std::string& error, int kbps) {
    std::vector<unsigned char> bytes;
    if (endsWith(path, ".mp3")) {
        bytes = encodeMp3(toPcm16(samples), kbps);
        if (bytes.empty()) {
            error = "encoding failed: " + path;
            return false;
        }
    } else if (endsWith(path, ".wav")) {
        bytes = encodeWav(toPcm16(samples));
    } else {
        error = "unknown sound file type: " + path;
        return false;
    }
    std::error_code ec;
    std::filesystem::path p(path);
    // A folder that could not be made is not reported from ec; it shows up as a failed open,
    // caught by the check after close.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    f.close();
    // Tested after close, because buffered bytes may reach the disk, and fail, only then.
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool renderManifest(const std::string& manifestPath, const std::string& outRoot, std::string& error) {
    std::ifstream in(manifestPath);
    // With exceptions turned off, bad JSON or an unreadable file comes back as a discarded value.
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        error = manifestPath + ": not a JSON list";
        return false;
    }
    for (auto& item : list) {
        if (!item.is_object() || !item.contains("path") || !item["path"].is_string()) {
            error = manifestPath + ": an item without a path";
            return false;
        }
        std::string path = item["path"].get<std::string>();
        Samples samples;
        if (!renderEffect(item, samples, error) || !writeSound(outRoot + "/" + path, samples, error)) {
            // The first bad item ends the run; files written for earlier items stay.
            error = manifestPath + ": " + path + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace tools
