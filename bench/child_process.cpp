/*
 * Forks a program with its standard output on a pipe. The parent drains the pipe to its end before
 * reaping, since a child blocked on a full pipe would never exit. A failed pipe or fork returns
 * the result's defaults, started still false.
 */
#include "bench/child_process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace bench {

ChildRun runChild(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                  const std::function<void(const std::string& out, double seconds)>& onOutput) {
    ChildRun run;
    int out[2];
    if (args.empty() || pipe(out) != 0) return run;
    auto forked = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails: started is still true and the exit code reads 127.
        _exit(127);
    }
    // With this write end left open, read would never see end of file.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return run;
    }
    run.started = true;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        run.out.append(buffer, static_cast<size_t>(n));
        if (onOutput)
            onOutput(run.out,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - forked).count());
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives this child's own usage; death by a signal leaves exitCode at -1.
    if (wait4(pid, &status, 0, &usage) == pid) {
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        run.peakResidentMiB = static_cast<double>(usage.ru_maxrss) / 1024;  // KiB on Linux
    }
    return run;
}

}  // namespace bench
