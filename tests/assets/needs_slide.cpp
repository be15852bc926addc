// The sliding puzzle's layout, strips and level sets; its own files live under hrd/.

#include <string>

#include "tests/assets/asset_needs.h"

namespace asset_test {
namespace {

// 100 lines of the N x N numbers, each followed by a comma, ending in CR LF.
std::string checkLevelSet(const std::string& bytes, int n) {
    int lines = 0;
    size_t start = 0;
    for (size_t at; (at = bytes.find('\n', start)) != std::string::npos; start = at + 1, ++lines) {
        std::string line = bytes.substr(start, at - start);
        if (line.empty() || line.back() != '\r')
            return "line " + std::to_string(lines + 1) + " does not end in CR LF";
        int commas = 0;
        for (char c : line) commas += c == ',';
        if (commas != n * n)
            return "line " + std::to_string(lines + 1) + " holds " + std::to_string(commas) + " numbers";
    }
    if (start != bytes.size()) return "the last line has no line end";
    return lines == 100 ? "" : std::to_string(lines) + " lines, wanted 100";
}

const bool kRegistered = registerGameAssets({
    .game = "slide",
    .folder = "hrd",
    .patterns = {{"music/hrdao%d.mp3", 1, 2}},
    .nodes =
        {
            {"hall/NewUi.ExportJson", "Button_3", "button", 3},
            {"hall/NewUi.ExportJson", "Button_4", "button", 4},
            {"hall/NewUi.ExportJson", "Button_5", "button", 5},
            {"hall/NewUi.ExportJson", "Button_6", "button", 6},
            {"hall/NewUi.ExportJson", "Button_7", "button", 7},
            {"hall/NewUi.ExportJson", "Button_8", "button", 8},
            {"hall/NewUi.ExportJson", "Button_9", "button", 9},
            {"hall/NewUi.ExportJson", "Button_10", "button", 10},
        },
    .strips =
        {
            {"1-9.png", 22, 30, 10},
            {"game/time_num.png", 46, 59, 10},
            {"game/score_num.png", 23, 30, 10},
            {"game/step_num.png", 29, 38, 10},
            {"level/00-9.png", 27, 36, 11},  // digits and the ':' of the best times
        },
    .content = {{"leltext/level_set_%d.txt", 3, 10, checkLevelSet}},
});

}  // namespace
}  // namespace asset_test
