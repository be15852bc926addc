#pragma once
// Runs a program as a child process and follows its standard output as it arrives, for the
// benchmarks that measure the real runner: when its lines come, and what it held at its peak.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    bool started = false;
    int exitCode = -1;           // -1 when it did not exit normally
    double peakResidentMiB = 0;  // the child's peak resident set
    std::string out;             // all of its standard output
};

// Runs args[0] with args, extra environment variables set and standard error dropped; onOutput
// gets the output so far and the seconds since the fork each time more arrives.
ChildRun runChild(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
                  const std::function<void(const std::string& out, double seconds)>& onOutput = {});

}  // namespace bench
