#pragma once
// Frame times of a session, by phase, summed up at exit: median, 95th and 99th percentile, worst,
// and how many frames took longer than a 60 Hz frame.

#include <array>
#include <string>
#include <vector>

namespace desktop {

class FrameStats {
  public:
    enum Phase { Update, DrawList, Render, Present, kPhases };
    static constexpr double kBudget = 1.0 / 60;  // seconds; a frame over it misses a 60 Hz refresh

    void add(const std::array<double, kPhases>& seconds);  // one frame's phases
    size_t frames() const { return frames_[Update].size(); }
    // The table printed at exit: a heading line, then one line a phase and one for whole frames,
    // each "NAME median p95 p99 worst over" with times in milliseconds.
    std::string report() const;

  private:
    std::array<std::vector<double>, kPhases + 1> frames_;  // the last holds whole frames
};

}  // namespace desktop
