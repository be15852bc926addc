// The app kit's layouts and songs, and the shell's hall layout.

#include "tests/assets/asset_needs.h"

namespace asset_test {
namespace {

const bool kRegistered = registerGameAssets({
    .game = "app",
    .patterns = {{"audio/song%d.mp3", 1, 16}},
    .nodes =
        {
            {"picture/AdPacket.json", "Button_get", "button"},
            {"picture/AdPacket.json", "Button_close", "button"},
        },
});

const bool kShellRegistered = registerGameAssets({
    .game = "shell",
    .nodes =
        {
            {"picture/HallScene.json", "Button_music", "button"},
            {"picture/HallScene.json", "Button_game_1", "button"},
            {"picture/HallScene.json", "Button_game_2", "button"},
            {"picture/HallScene.json", "Button_game_3", "button"},
            {"picture/HallScene.json", "Button_game_4", "button"},
            {"picture/HallScene.json", "Button_game_5", "button"},
        },
});

}  // namespace
}  // namespace asset_test
