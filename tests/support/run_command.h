#pragma once
// Runs a command line through the shell for tests of the built tools and the runner, capturing its
// exit code and output.

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace testing_support {

struct CommandRun {
    int code = -1;    // exit code, -1 when it did not exit normally
    std::string out;  // what it wrote to standard output
    std::string err;  // and to standard error
};

// One shell word, whatever characters s holds.
inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `prefix` (e.g. "cd DIR &&" or "VAR=1") then the program with each argument quoted, `input` on stdin.
inline CommandRun runCommand(const std::string& prefix, const std::string& program,
                             const std::vector<std::string>& args, const std::string& input = "") {
    TempDir io;
    std::string command = prefix + " " + shellQuoted(program);
    for (const auto& a : args) command += " " + shellQuoted(a);
    command += " < " + shellQuoted(io.write("in", input)) + " > " + shellQuoted(io / "out") + " 2> " +
               shellQuoted(io / "err");
    int status = std::system(command.c_str());
    CommandRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(io / "out");
    run.err = readFile(io / "err");
    return run;
}

}  // namespace testing_support
