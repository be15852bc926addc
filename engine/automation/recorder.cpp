/*
 * Counts finished frames and writes them as one `frames N` line only when an event or the end
 * needs it, so a long idle stretch costs a single line.
 */
#include "engine/automation/recorder.h"

#include <cstdio>

namespace engine {

bool InputRecorder::start(const std::string& file, const std::string& header) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    out_ << header;
    pending_ = 0;
    failed_ = !out_;
    return !failed_;
}

void InputRecorder::frameDone() {
    if (recording()) ++pending_;
}

void InputRecorder::event(const std::string& what) {
    if (!recording()) return;
    // Three frameDone calls before event("press 10,20") give `frames 3`, then `input press 10,20`;
    // a second event in the same frame follows without a `frames` line.
    if (pending_ > 0) out_ << "frames " << pending_ << '\n';
    pending_ = 0;
    out_ << "input " << what << '\n';
    // Each event reaches the disk at once, so a session that ends in a crash still replays.
    out_.flush();
    if (!out_) failed_ = true;
}

bool InputRecorder::finish() {
    if (!recording()) return !failed_;
    if (pending_ > 0) out_ << "frames " << pending_ << '\n';
    pending_ = 0;
    out_.close();
    if (out_.fail()) failed_ = true;
    return !failed_;
}

std::string InputRecorder::point(Vec2 p) {
    char buffer[64];
    // Nine significant digits are enough to tell any two floats apart.
    std::snprintf(buffer, sizeof buffer, "%.9g,%.9g", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
}

}  // namespace engine
