// synth effects MANIFEST.json OUT_ROOT  renders a sound manifest below OUT_ROOT
// synth song CHART.txt OUT.mp3 [KBPS]   renders a song chart's music (at 96 kbit/s unless given)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/songdb/chart.h"
#include "tools/synth/encode.h"
#include "tools/synth/synth.h"

int main(int argc, char** argv) {
    std::string error;
    if (argc == 4 && std::strcmp(argv[1], "effects") == 0) {
        if (tools::renderManifest(argv[2], argv[3], error)) return 0;
    } else if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "song") == 0) {
        tools::Chart chart;
        int kbps = argc == 5 ? std::atoi(argv[4]) : tools::kMp3Kbps;
        if (kbps < 8 || kbps > 320) {
            std::fprintf(stderr, "synth: a bit rate of 8 to 320 kbit/s\n");
            return 2;
        }
        if (tools::loadChart(argv[2], chart, error) &&
            tools::writeSound(argv[3], tools::renderSong(chart), error, kbps))
            return 0;
    } else {
        std::fprintf(stderr,
                     "usage: synth effects MANIFEST.json OUT_ROOT | synth song CHART.txt OUT.mp3 [KBPS]\n");
        return 2;
    }
    std::fprintf(stderr, "synth: %s\n", error.c_str());
    return 1;
}
