// The star popping game's two pop-up layouts and digit strips; the round next, back and replay
// buttons of its level-mode win panel are the sliding puzzle's own, found through the puzzle's folder.

#include "tests/assets/asset_needs.h"

namespace asset_test {
namespace {

const bool kRegistered = registerGameAssets({
    .game = "star",
    .borrowed = {"over/next.png", "over/next_1.png", "over/back.png", "over/back_1.png", "over/again.png",
                 "over/again_1.png"},
    .nodes =
        {
            {"over/overNode.csb", "Panel_1", "panel"},
            {"over/overNode.csb", "Panel_2", "panel"},
            {"over/overNode.csb", "Panel_1/over_back", "button"},
            {"over/overNode.csb", "Panel_1/over_next", "button"},
            {"over/overNode.csb", "Panel_1/aim_grade_2", "node"},
            {"over/overNode.csb", "Panel_1/aim_grade_2/aim_grade", "atlasText"},
            {"over/overNode.csb", "Panel_1/aim_grade_2/grade", "atlasText"},
            {"over/overNode.csb", "Panel_2/over_back", "button"},
            {"over/overNode.csb", "Panel_2/over_again", "button"},
            {"over/overNode.csb", "Panel_2/aim_grade_2", "node"},
            {"over/overNode.csb", "Panel_2/aim_grade_2/aim_grade", "atlasText"},
            {"over/overNode.csb", "Panel_2/aim_grade_2/grade", "atlasText"},
            {"star/popup/propNode.csb", "Panel_1", "panel"},
            {"star/popup/propNode.csb", "Panel_1/Button_1", "button"},
            {"star/popup/propNode.csb", "Panel_1/Button_2", "button"},
        },
    .strips =
        {
            {"star/game/1-9.png", 22, 30, 10},
            {"star/game/0-9num.png", 44, 58, 10},
            {"over/aim_num.png", 44, 58, 10},
            {"over/pop_num.png", 40, 52, 10},
            {"star/level/00-9.png", 27, 36, 10},
        },
});

}  // namespace
}  // namespace asset_test
