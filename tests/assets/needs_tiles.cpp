// The music tiles game's layouts, patterns and digit strips.

#include "tests/assets/asset_needs.h"

namespace asset_test {
namespace {

// Registers what the game needs from its assets during static initialisation, so nothing here has
// to call it and the bool just gives the call a place to run. Numbered pictures are a pattern with
// its first and last number: circle/%d.png with 1 and 8 covers circle/1.png to circle/8.png. A
// node entry gives layout file, node name and expected kind; the file matters because Button_back
// is in both SelectQu.json and GameOver.json. The strip's last number counts its characters, 15
// from '+' to '9'. The designated fields must stay in the order the struct declares them.
const bool kRegistered = registerGameAssets({
    .game = "tiles",
    .patterns =
        {
            {"picture/GameScene/%d.png", 1, 16},
            {"picture/GameScene/circle/%d.png", 1, 8},
            {"picture/GameScene/cat_%d.png", 1, 4},
        },
    .nodes =
        {
            {"picture/SelectQu.json", "Button_back", "button"},
            {"picture/SelectQu.json", "Button_add", "button"},
            {"picture/SelectQu.json", "Button_start", "button"},
            {"picture/SelectQu.json", "AtlasLabel_note", "atlasText"},
            {"picture/SelectQu.json", "Button_buy_note", "button"},
            {"picture/SelectQu.json", "AtlasLabel_buy_note", "atlasText"},
            {"picture/SelectQu.json", "Image_star_1", "image"},
            {"picture/SelectQu.json", "Image_star_2", "image"},
            {"picture/SelectQu.json", "Image_star_3", "image"},
            {"picture/GameOver.json", "Image_bg", "image"},
            {"picture/GameOver.json", "Image_bg1", "image"},
            {"picture/GameOver.json", "AtlasLabel_socre", "atlasText"},
            {"picture/GameOver.json", "AtlasLabel_note", "atlasText"},
            {"picture/GameOver.json", "AtlasLabel_note_1", "atlasText"},
            {"picture/GameOver.json", "Image_star1", "image"},
            {"picture/GameOver.json", "Image_star2", "image"},
            {"picture/GameOver.json", "Image_star3", "image"},
            {"picture/GameOver.json", "Button_again", "button"},
            {"picture/GameOver.json", "Button_back", "button"},
            {"picture/GameOver.json", "Button_back_1", "button"},
            {"picture/GameOver.json", "Button_again_1", "button"},
            {"picture/FuoHuo.json", "Button_fuhuobi", "button"},
            {"picture/FuoHuo.json", "Button_free", "button"},
            {"picture/FuoHuo.json", "Button_close", "button"},
        },
    .strips = {{"picture/GameScene/number_altas_r_score.png", 18, 40, 15}},  // "+,-./0123456789"
});

}  // namespace
}  // namespace asset_test
