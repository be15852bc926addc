#pragma once
// Records what the player does (touches, keys, the app going to the background and back), each at
// its frame, as an automation script: `frames N` between events and `input ...` for each event. Run
// with --script under fixed steps from the start its header line names, it replays the session exactly.

#include <fstream>
#include <string>

#include "engine/base/geometry.h"

namespace engine {

class InputRecorder {
  public:
    // Opens the script and writes the header comment lines; false when it cannot be written.
    bool start(const std::string& file, const std::string& header);
    bool recording() const { return out_.is_open(); }  // started and not finished

    // Frames have passed (stepped, or only the clock in the background).
    void frameDone(long count = 1);
    // One event, as the `input` command's arguments ("press 10,20", "key-down 6", "background").
    void event(const std::string& what);
    // A script command that changed the app's state (a setting, the date), kept as it ran.
    void command(const std::string& line);
    // Writes the frames since the last event and closes; false when writing failed.
    bool finish();

    // "X,Y" that reads back as exactly the same floats.
    static std::string point(Vec2 p);

  private:
    void writePending();

    std::ofstream out_;
    long pending_ = 0;  // frames since the last written line
    bool failed_ = false;
};

}  // namespace engine
