#pragma once
// The engine log: plain text lines without levels. Tests capture it; the runner prints it.

#include <functional>
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));  // one formatted line
void logLine(const std::string& line);                                    // one line as it is

using LogSink = std::function<void(const std::string&)>;
void setLogSink(LogSink sink);  // replaces where lines go (default: standard error); null restores it

// Collects every line written while it lives; for tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;  // some line holds text
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace engine
