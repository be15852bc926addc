/*
 * Turns the command line into an Options in one pass from left to right. Each value is converted
 * and range-checked as it is met, and the first fault ends the parse with a reason in the error
 * text. Some options switch on another setting as well, and the one rule between two options is
 * checked after the pass.
 */
#include "desktop/options.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/automation/recording.h"

namespace desktop {
namespace {

constexpr double kMaxPictureBudgetMiB = 1 << 20;  // a budget that never drops anything

// Accepts a number only when it fills the whole text: "12x" stops at the x and is refused. Empty
// text is refused up front, since strtol would stop at its terminator and look like a success with
// 0.
bool toLong(const char* s, long& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but does not reset it on success, so a stale value
    // would refuse a good number.
    errno = 0;
    out = std::strtol(s, &end, 10);
    return *end == '\0' && errno == 0;
}

bool toDouble(const char* s, double& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    out = std::strtod(s, &end);
    // strtod also reads "inf" and "nan", and turns 1e999 into infinity. NaN has to stop here,
    // because the callers' range tests, such as f < 0, are false for it.
    return *end == '\0' && std::isfinite(out);
}

}  // namespace

// The defaults quoted in this text are plain literals: a new default in Options has to be repeated
// here. The text ends with a newline, and main prints it as it is.
const char* usageText() {
    return "usage: brisko [options]\n"
           "  --data-dir DIR      writable folder (default: the per-user data folder)\n"
           "  --assets DIR        asset root (default: the build's asset tree)\n"
           "  --headless          no display and silent audio\n"
           "  --window-scale F    window size 540x960 times F (default: the largest that fits)\n"
           "  --seed N            seed of the random source\n"
           "  --date D            fixed local date, YYYY-MM-DD or YYYY-MM-DDTHH:MM\n"
           "  --fixed-step        1/60 s per frame without sleeping\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S simulated seconds\n"
           "  --script FILE       run an automation script, then exit (implies --fixed-step)\n"
           "  --driver            automation commands on standard input, JSON replies on standard output\n"
           "  --screenshot FILE   write a PNG of the last frame at exit\n"
           "  --hall-type N       the host's hall type answer (default 0)\n"
           "  --ad-type N         the host's ad type answer (default 0)\n"
           "  --record FILE       write touches, keys, background and foreground with their frames as a\n"
           "                      script whose header names the start (seed, date, host options,\n"
           "                      stored settings); --script FILE from that start replays it\n"
           "  --replay-anyway     replay a recording even when this run's start differs from its own\n"
           "  --stats             print frame times (update, draw list, render, present) at exit\n"
           "  --picture-budget M  MiB of decoded pictures kept (default 24); past it, pictures the\n"
           "                      running scene does not use are dropped, least recently drawn first\n"
           "  --no-jvm            run without the Java host\n"
           "  --list-games        print each game of this build as \"id slot\", then exit\n"
           "  --help              this text\n"
           "exit codes: 0 done, 1 a script line failed, 2 bad command line, 3 no video,\n"
           "  4 the data folder is in use by another runner, 5 a recording's start differs from this run's\n";
}

// Names are compared whole, so "--frames 10" is understood and "--frames=10" is an unknown option.
// A repeated option overwrites its earlier value. After a failure the output keeps what was set
// before the fault.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Only a look ahead, null at the last argument. needValue is what steps over it, so a
        // plain flag leaves the next argument to be read as an option. Whatever follows is taken
        // as the value, even when it starts with dashes.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needValue = [&]() {
            if (value) {
                ++i;
                return true;
            }
            error = arg + " needs a value";
            return false;
        };
        // Appends value to the message, so it may be called only once needValue has returned true.
        auto bad = [&]() {
            error = "bad value for " + arg + ": " + value;
            return false;
        };
        long n = 0;
        double f = 0;
        if (arg == "--list-games") {
            o.listGames = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fixed-step") {
            o.fixedStep = true;
        } else if (arg == "--driver") {
            o.driver = true;
            // No option sets fixedStep back to false, so the place of --driver or --script on the
            // line does not matter.
            o.fixedStep = true;
        } else if (arg == "--replay-anyway") {
            o.replayAnyway = true;
        } else if (arg == "--no-jvm") {
            o.noJvm = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--record") {
            if (!needValue()) return false;
            o.record = value;
        } else if (arg == "--data-dir") {
            if (!needValue()) return false;
            o.dataDir = value;
        } else if (arg == "--assets") {
            if (!needValue()) return false;
            o.assets = value;
        } else if (arg == "--script") {
            if (!needValue()) return false;
            o.script = value;
            o.fixedStep = true;
        } else if (arg == "--screenshot") {
            if (!needValue()) return false;
            o.screenshot = value;
        } else if (arg == "--date") {
            if (!needValue()) return false;
            if (!engine::isDateText(value)) return bad();
            o.date = value;
        } else if (arg == "--picture-budget") {
            if (!needValue()) return false;
            if (!toDouble(value, f) || f < 0 || f > kMaxPictureBudgetMiB) return bad();
            o.pictureBudgetMiB = f;
        } else if (arg == "--window-scale") {
            if (!needValue()) return false;
            // Zero is refused because 0 in Options stands for the largest size that fits. The
            // upper limit of 16 means a window of 8640x15360.
            if (!toDouble(value, f) || f <= 0 || f > 16) return bad();
            o.windowScale = static_cast<float>(f);
        } else if (arg == "--seed") {
            if (!needValue()) return false;
            if (!toLong(value, n)) return bad();
            // Every long is a valid seed, 0 and negative numbers included; the optional tells a
            // seed of 0 from none given.
            o.seed = n;
        } else if (arg == "--frames") {
            if (!needValue()) return false;
            // 0 is accepted and is not the same as leaving the option out, which keeps -1 for no
            // limit.
            if (!toLong(value, n) || n < 0) return bad();
            o.frames = n;
        } else if (arg == "--seconds") {
            if (!needValue()) return false;
            if (!toDouble(value, f) || f < 0) return bad();
            o.seconds = f;
        } else if (arg == "--hall-type" || arg == "--ad-type") {
            if (!needValue()) return false;
            // Checked before the cast to int, as long may be wider: 2147483648 is refused instead
            // of turning into another number.
            if (!toLong(value, n) || n < INT32_MIN || n > INT32_MAX) return bad();
            (arg == "--hall-type" ? o.hallType : o.adType) = static_cast<int>(n);
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // Checked after the loop so that the two options are caught in either order.
    if (!o.script.empty() && o.driver) {
        error = "--script and --driver exclude each other";
        return false;
    }
    return true;
}

}  // namespace desktop
