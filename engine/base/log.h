#pragma once
// The engine log: plain text lines without levels. Tests capture it; the runner prints it.

#include <functional>
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));  // one formatted line
void logLine(const std::string& line);                                    // one line as it is

using LogSink = std::function<void(const std::string&)>;  // receives each line
void setLogSink(LogSink sink);  // replaces where lines go (default: standard error); null restores it

// Collects every line written while it lives; for tests.
class LogCapture {
  public:
    LogCapture();                                                     // starts collecting
    ~LogCapture();                                                    // gives lines back to the previous sink
    const std::vector<std::string>& lines() const { return lines_; }  // in write order
    bool contains(const std::string& text) const;                     // some line holds text
    void clear() { lines_.clear(); }                                  // forgets the lines so far

  private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace engine
