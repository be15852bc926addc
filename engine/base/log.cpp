/*
 * Sends each log line to one process-wide sink, or to standard error while the sink is empty.
 * Formatted calls end in logLine, and a capture puts its own sink in place for its lifetime.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
// The host's start-up thread logs too: one line at a time reaches the sink.
std::recursive_mutex& sinkLock() {
    // Recursive, so a sink that logs from inside its own call does not deadlock.
    static std::recursive_mutex m;
    return m;
}
}  // namespace

void logLine(const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(sinkLock());
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Text past 1023 characters is cut off.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    logLine(buffer);
}

void setLogSink(LogSink s) {
    std::lock_guard<std::recursive_mutex> lock(sinkLock());
    sink() = std::move(s);
}

// Nested captures must end in reverse order, since each puts back the sink it found.
LogCapture::LogCapture() : previous_(sink()) {
    sink() = [this](const std::string& line) { lines_.push_back(line); };
}

LogCapture::~LogCapture() {
    sink() = previous_;
}

bool LogCapture::contains(const std::string& text) const {
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
