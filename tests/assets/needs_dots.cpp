// The connect dots game's layouts, patterns and digit strip; its pictures live at the root.

#include "tests/assets/asset_needs.h"

namespace asset_test {
namespace {

// Registers the "dots" group's asset needs as a side effect of initialising a constant, so linking
// this file into the program is what adds the group. Numbered pictures are given as a printf-style
// path with a first and last number, layouts as pairs of file and node name, and the strip as cell
// width, cell height and glyph count: 26, 43 and 10 describe ten glyphs in a row 260 pixels wide.
// Text_2 occurs in both layouts, so a node is identified only together with its file. Designated
// initialisers must follow the struct's field order.
const bool kRegistered = registerGameAssets({
    .game = "dots",
    .folder = "",
    .patterns =
        {
            {"game_online/ball%d.png", 0, 8},
            {"game_online/rect%d.png", 0, 8},
            {"game_online/line%d_0.png", 0, 8},
            {"game_online/line%d_1.png", 0, 8},
            {"game_online/line%d_2.png", 0, 8},
            {"game_online/grid_%d.png", 5, 9},
            {"gamemenulayer/sign%d.png", 1, 5},
            {"selectsection/but%d.png", 1, 5},
            {"selectsection/but%d_1.png", 1, 5},
        },
    .nodes =
        {
            {"selectlevel/selectLevelNode.csb", "ScrollView_1", "scrollView"},
            {"selectlevel/selectLevelNode.csb", "bg_1", "sprite"},
            {"selectlevel/selectLevelNode.csb", "panel_1", "panel"},
            {"selectlevel/selectLevelNode.csb", "Text_1", "text"},
            {"selectlevel/selectLevelNode.csb", "Text_2", "text"},
            {"selectlevel/selectLevelNode.csb", "Text_3", "text"},
            {"selectlevel/selectLevelNode.csb", "Text_4", "text"},
            {"selectlevel/selectLevelNode.csb", "Text_5", "text"},
            {"blockgoOver/overNode.csb", "panel_over", "panel"},
            {"blockgoOver/overNode.csb", "level", "text"},
            {"blockgoOver/overNode.csb", "usetime", "text"},
            {"blockgoOver/overNode.csb", "Image_1", "image"},
            {"blockgoOver/overNode.csb", "Text_2", "text"},
            {"blockgoOver/overNode.csb", "over_back", "button"},
            {"blockgoOver/overNode.csb", "over_again", "button"},
            {"blockgoOver/overNode.csb", "over_next", "button"},
        },
    .strips = {{"selectlevel/num.png", 26, 43, 10}},
});

}  // namespace
}  // namespace asset_test
