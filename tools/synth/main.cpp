// synth effects MANIFEST.json OUT_ROOT  renders a sound manifest below OUT_ROOT
// synth song CHART.txt OUT.mp3          renders a song chart's music

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/songdb/chart.h"
#include "tools/synth/encode.h"
#include "tools/synth/synth.h"

int main(int argc, char** argv) {
    std::string error;
    if (argc == 4 && std::strcmp(argv[1], "effects") == 0) {
        if (tools::renderManifest(argv[2], argv[3], error)) return 0;
    } else if (argc == 4 && std::strcmp(argv[1], "song") == 0) {
        tools::Chart chart;
        if (tools::loadChart(argv[2], chart, error) &&
            tools::writeSound(argv[3], tools::renderSong(chart), error))
            return 0;
    } else {
        std::fprintf(stderr, "usage: synth effects MANIFEST.json OUT_ROOT | synth song CHART.txt OUT.mp3\n");
        return 2;
    }
    std::fprintf(stderr, "synth: %s\n", error.c_str());
    return 1;
}
