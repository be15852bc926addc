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
            {"picture/HallScene.json", "Button_music", "button"},  // each game's button: completeness_test
        },
});

}  // namespace
}  // namespace asset_test
