/*
 * Builds the game hall and turns taps on its buttons into scene changes. One callback serves the
 * sound switch and the game buttons and tells them apart by node name. The stored "music_on"
 * decides the switch's picture here and, through the audio gate, whether the track is heard, so
 * picture, setting and sound have to change together. The track's name is worked out from the
 * stored song choice at each call.
 */
#include "app/hall_scene.h"

#include <string>

#include "app/brisko_audio.h"
#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "app/song_choice.h"
#include "app/ui_utils.h"
#include "blocks/elsfk_hall_scene.h"
#include "dots/cflow_management.h"
#include "engine/event/listeners.h"
#include "engine/layout/layout_loader.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "slide/hall_scene_hrd.h"
#include "star/star_hall_scene.h"
#include "tiles/select_qu_scene.h"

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
    // An absent setting counts as on, and then the picture from the layout stays.
    if (!store.getBool("music_on", true)) showMusicPictures(false);

    engine::Button* games[5] = {};
    for (int i = 0; i < 5; ++i) {
        games[i] = UIUtils::initButtonTouch(layout, "Button_game_" + std::to_string(i + 1), touch);
    }
    // The single-game hall keeps only the first button, moved to its own place; the others are
    // hidden rather than removed.
    if (xGetHallType() == 2) {
        if (games[0]) games[0]->setPosition(360, 540);
        for (int i = 1; i < 5; ++i)
            if (games[i]) games[i]->setVisible(false);
    }

    // An absent "IsFirst" counts as true, so this runs on a new store and then no more. Song 6,
    // for example, gets "BuyMusic_6"; the one flush comes after all the flags are set, "IsFirst"
    // last.
    if (store.getBool("IsFirst", true)) {
        for (int song : kFreeSongs) store.setBool("BuyMusic_" + std::to_string(song), true);
        store.setBool("IsFirst", false);
        store.flush();
    }

    playMusicWhileOnStage(this, hallTrack);

    auto keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [](int code) {
        if (code == engine::kKeyBack) xPressBack();
    };
    engine::Stage::instance().events().addListener(keys, this);
    return true;
}

void HallScene::showMusicPictures(bool soundOn) {
    // Without a music button there is no picture to change; the callers handle the setting and the
    // sound themselves.
    if (!musicButton_) return;
    const char* picture = soundOn ? kMusicOn : kMusicOff;
    musicButton_->loadTextures(picture, picture, "");
}

// Static, so that init can hand it over as a plain function.
std::string HallScene::hallTrack() {
    return songTrack(storedSongChoice());
}

void HallScene::playHallMusic() {
    BriskoAudio::getInstance()->playBackgroundMusic(hallTrack(), true);
}

void HallScene::touchBtnCallBack(engine::Node* sender, engine::TouchPhase touchEventType) {
    // A press also reports its other phases; acting on the end alone makes one tap switch the
    // sound or the scene once.
    if (touchEventType != engine::TouchPhase::Ended || !sender) return;
    auto& store = engine::SettingsStore::instance();
    const std::string& name = sender->getName();
    if (name == "Button_music") {
        // The default must match the one in init, or the first tap on a new store would disagree
        // with the picture. In this branch the stop may come before the setting changes, because
        // stopping is not gated.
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
    } else if (name == "Button_game_1") {
        // The hall is replaced, not kept underneath, so coming back from a game means building a
        // new hall, which reads the settings again.
        engine::Stage::instance().replaceScene(tiles::SelectQuScene::createScene());
    } else if (name == "Button_game_2") {
        engine::Stage::instance().replaceScene(star::StarHallScene::createScene());
    } else if (name == "Button_game_3") {
        engine::Stage::instance().replaceScene(blocks::ElsfkHallScene::create());
    } else if (name == "Button_game_4") {
        engine::Stage::instance().replaceScene(dots::CFlowManagement::create()->goLoadLayer());
    } else if (name == "Button_game_5") {
        engine::Stage::instance().replaceScene(slide::HallSceneHrd::createScene());
    }
    // The other games' entry screens are wired as they arrive.
}

}  // namespace app
