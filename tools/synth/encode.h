#pragma once
// Sound files from samples: MP3 through LAME (mono, 44.1 kHz, constant bit rate, no ID3 tag)
// or 16-bit PCM WAV. No field depends on the time or the machine.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/synth.h"

namespace tools {

inline constexpr int kMp3Kbps = 96;

std::vector<int16_t> toPcm16(const Samples& samples);  // clipped and rounded
std::vector<unsigned char> encodeMp3(const std::vector<int16_t>& pcm, int kbps = kMp3Kbps);
std::vector<unsigned char> encodeWav(const std::vector<int16_t>& pcm);

// Encodes by the file's extension (".mp3" at kbps, or ".wav"), creating the parent folders.
bool writeSound(const std::string& path, const Samples& samples, std::string& error, int kbps = kMp3Kbps);

// Renders every item of a manifest (a JSON list of {"path", "recipe", "params"}) below outRoot.
bool renderManifest(const std::string& manifestPath, const std::string& outRoot, std::string& error);

}  // namespace tools
