// songdb OUT.db CHART...: builds the song database from the charts, table music_N from the N-th chart.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/songdb/chart.h"
#include "tools/songdb/song_db_writer.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: songdb OUT.db CHART...\n");
        return 2;
    }
    std::vector<tools::Chart> charts;
    std::string error;
    for (int i = 2; i < argc; ++i) {
        tools::Chart chart;
        if (!tools::loadChart(argv[i], chart, error)) {
            std::fprintf(stderr, "songdb: %s\n", error.c_str());
            return 1;
        }
        charts.push_back(std::move(chart));
    }
    if (!tools::writeSongDatabase(argv[1], charts, error)) {
        std::fprintf(stderr, "songdb: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
