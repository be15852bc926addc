#pragma once
// The runner's command line.

#include <optional>
#include <string>

namespace desktop {

struct Options {
    std::string dataDir;       // writable folder; "" = the per-user default
    std::string assets;        // asset root; "" = the build's asset tree
    bool headless = false;     // no display, silent audio
    float windowScale = 0;     // 0 = the largest that fits the display
    std::optional<long> seed;  // random source
    std::string date;          // fixed local date, "YYYY-MM-DD[THH:MM]"
    bool fixedStep = false;    // 1/60 s per frame, no sleeping
    long frames = -1;          // stop after this many frames (-1: no limit)
    double seconds = -1;       // stop after this much simulated time (-1: no limit)
    std::string script;        // run a script file, then exit
    bool driver = false;       // commands on standard input, replies on standard output
    std::string screenshot;    // PNG written at the end
    int hallType = 0;          // what the host answers for the hall type
    int adType = 0;            // and for the ad type
    std::string record;        // write the session's input as a replayable script
    bool stats = false;        // print frame time stats at exit
    bool noJvm = false;
    bool help = false;
    bool listGames = false;  // print the games of this build and their hall slots, then exit

    bool replayAnyway = false;     // replay a recording whose start differs from this run's
    double pictureBudgetMiB = 24;  // decoded pictures kept beyond those the running scene uses
};

// False with a reason on a bad command line.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* usageText();

}  // namespace desktop
