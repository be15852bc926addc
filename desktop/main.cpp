// The brisko desktop runner.

#include <cstdio>
#include <string>

#include "desktop/options.h"
#include "desktop/runner.h"
#include "shell/game_list.h"

// Help comes before the game list when both are asked for, and neither starts the runner. A bad
// command line writes only to standard error; otherwise the exit code is whatever desktop::run
// returns.
int main(int argc, char** argv) {
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "brisko: %s\n%s", error.c_str(), desktop::usageText());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::usageText(), stdout);
        return 0;
    }
    if (options.listGames) {
        for (const app::GameDescriptor* game : app::games())
            std::printf("%s %d\n", game->id.c_str(), game->hallSlot);
        return 0;
    }
    return desktop::run(options);
}
