#include "engine/automation/recorder.h"

#include <algorithm>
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

void InputRecorder::frameDone(long count) {
    if (recording() && count > 0) pending_ += count;
}

// One `frames` line an hour at most, the longest a script value may be: a long stay in the
// background still replays.
void InputRecorder::writePending() {
    constexpr long kHour = 3600 * 60;
    for (; pending_ > 0; pending_ -= std::min(pending_, kHour))
        out_ << "frames " << std::min(pending_, kHour) << '\n';
}

void InputRecorder::event(const std::string& what) {
    command("input " + what);
}

void InputRecorder::command(const std::string& line) {
    if (!recording()) return;
    writePending();
    out_ << line << '\n';
    // Each event reaches the disk at once, so a session that ends in a crash still replays.
    out_.flush();
    if (!out_) failed_ = true;
}

bool InputRecorder::finish() {
    if (!recording()) return !failed_;
    writePending();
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
