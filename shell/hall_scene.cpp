/*
 * Builds the hall from a layout and answers its buttons. They share one touch callback, which
 * tells them apart by node name: the sound switch flips the stored music_on setting, and a game's
 * button replaces the scene with that game's entry. The same naming rule serves for wiring a
 * button and for matching its touch, so slot 5 is Button_game_5 in both places.
 */
#include "shell/hall_scene.h"

#include <string>

#include "app/brisko_audio.h"
#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "app/song_choice.h"
#include "app/ui_utils.h"
#include "engine/event/listeners.h"
#include "engine/layout/layout_loader.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "shell/game_list.h"

namespace app {
namespace {
constexpr const char* kMusicOn = "picture/HallScene/music_on.png";
constexpr const char* kMusicOff = "picture/HallScene/music_off.png";
// The songs whose price is 0: owned from the very first start.
constexpr int kFreeSongs[] = {1, 2, 3, 4, 6, 7, 9, 10, 11, 13, 16};
}  // namespace

engine::Ptr<HallScene> HallScene::create() {
    return engine::makeNode<HallScene>();
}

bool HallScene::init() {
    if (!Layer::init()) return false;
    setName("HallLayer");
    auto& store = engine::SettingsStore::instance();

    auto layout = engine::loadLayout("picture/HallScene.json");
    if (layout) addChild(layout);
    auto touch = [this](engine::Node* sender, engine::TouchPhase phase) { touchBtnCallBack(sender, phase); };

    musicButton_ = UIUtils::initButtonTouch(layout, "Button_music", touch);
    // Only the off state swaps pictures, so the layout itself must show the switch as on.
    if (!store.getBool("music_on", true)) showMusicPictures(false);

    // The single-game hall shows only the first slot's game, moved to the middle.
    const bool singleGame = xGetHallType() == 2;
    for (const GameDescriptor* game : games()) {
        engine::Button* button = UIUtils::initButtonTouch(layout, gameButtonName(game->hallSlot), touch);
        if (!button || !singleGame) continue;
        if (game->hallSlot == 1)
            button->setPosition(360, 540);
        else
            button->setVisible(false);
    }

    // An absent flag reads as true, which marks a first start. The songs are granted before the
    // flag is cleared and one flush follows both, so later starts skip this block.
    if (store.getBool("IsFirst", true)) {
        for (int song : kFreeSongs) store.setBool("BuyMusic_" + std::to_string(song), true);
        store.setBool("IsFirst", false);
        store.flush();
    }

    // Passes the function rather than a track name, so the song need not be settled while the hall
    // is being built.
    playMusicWhileOnStage(this, hallTrack);

    engine::Stage::instance().events().addBackKeyListener(this, [] { xPressBack(); });
    return true;
}

void HallScene::showMusicPictures(bool soundOn) {
    if (!musicButton_) return;
    const char* picture = soundOn ? kMusicOn : kMusicOff;
    musicButton_->loadTextures(picture, picture, "");
}

std::string HallScene::hallTrack() {
    // Reads the stored choice on each call, so a song chosen since the last call is picked up.
    return songTrack(storedSongChoice());
}

void HallScene::playHallMusic() {
    BriskoAudio::getInstance()->playBackgroundMusic(hallTrack(), true);
}

void HallScene::touchBtnCallBack(engine::Node* sender, engine::TouchPhase touchEventType) {
    if (touchEventType != engine::TouchPhase::Ended || !sender) return;
    auto& store = engine::SettingsStore::instance();
    const std::string& name = sender->getName();
    if (name == "Button_music") {
        if (store.getBool("music_on", true)) {
            showMusicPictures(false);
            BriskoAudio::getInstance()->stopBackgroundMusic();
            store.setBool("music_on", false);
            store.flush();
        } else {
            showMusicPictures(true);
            store.setBool("music_on", true);  // before playing: the gate reads it
            store.flush();
            playHallMusic();
        }
    } else {
        for (const GameDescriptor* game : games()) {
            // A game without an openEntry is passed over, and its button then does nothing.
            if (name == gameButtonName(game->hallSlot) && game->openEntry) {
                engine::Stage::instance().replaceScene(game->openEntry());
                break;
            }
        }
    }
}

std::string HallScene::gameButtonName(int hallSlot) {
    return "Button_game_" + std::to_string(hallSlot);
}

}  // namespace app
