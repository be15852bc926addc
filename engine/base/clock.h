#pragma once
// Local date and time for the games' date rules; tests and scripts set it.

#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

class Clock {
  public:
    static void setLocalTime(int year, int month, int day, int hour = 12, int minute = 0);  // fixes "now"
    static bool setFromText(
        const std::string& text);                // "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM"; false if malformed
    static void advanceSeconds(double seconds);  // moves a fixed clock on (the stage does, per step)
    static void useSystemTime();                 // back to the real clock
    static bool isFixed();                       // set by a test or script
    static std::tm localTime();                  // broken-down local time now
    static int64_t nowMilliseconds();            // ms since the epoch, on the same clock
};

}  // namespace engine
