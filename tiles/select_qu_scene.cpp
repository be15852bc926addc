/*
 * Drives the song selection screen, with song_ as the single source for what is shown, played,
 * bought and started. A swipe passes the shared rate limit, starts a cover animation and schedules
 * a finishing step; only that step changes song_, stores it, and redraws the button, price and
 * stars. covers_ mirrors the screen from left to right, three covers at rest and four during a
 * move, and the animations pick covers by index, so its order must match their positions. The
 * start button buys the song if needed, then hands over to the play scene.
 */
#include "tiles/select_qu_scene.h"

#include <array>
#include <string>

#include "app/ad_packet.h"
#include "app/brisko_audio.h"
#include "app/counters.h"
#include "app/day_records.h"
#include "app/hall_link.h"
#include "app/screen_kit.h"
#include "app/song_choice.h"
#include "app/ui_utils.h"
#include "engine/action/action.h"
#include "engine/base/clock.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/atlas_text_widget.h"
#include "tiles/game_layer.h"
#include "tiles/select_rules.h"
#include "tiles/song_database.h"

namespace tiles {

// Lives outside the scene, so the interval since the last move still counts when the screen is
// left and opened again.
int64_t LastTime = 0;

namespace {

constexpr const char* kLeftAfterKey = "leftMove_after";
constexpr const char* kRightAfterKey = "rightMove_after";

// songKey("BuyMusic_", 5) gives "BuyMusic_5", the flag that marks song 5 as owned.
std::string songKey(const char* prefix, int song) {
    return prefix + std::to_string(song);
}

std::string coverPicture(int song) {
    return "picture/SelectQu/music_" + std::to_string(song) + ".png";
}

// Accepts null, so the result of a lookup by name can be passed straight in.
void showNode(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

bool SelectQuScene::init() {
    if (!Layer::init()) return false;

    layout_ = engine::loadLayout("picture/SelectQu.json");
    if (layout_) addChild(layout_);
    auto touch = [this](engine::Node* sender, engine::TouchPhase phase) { touchBtnCallBack(sender, phase); };
    app::UIUtils::initButtonTouch(layout_, "Button_back", touch);
    app::UIUtils::initButtonTouch(layout_, "Button_add", touch);
    startButton_ = app::UIUtils::initButtonTouch(layout_, "Button_start", touch);

    app::showCounter(
        dynamic_cast<engine::AtlasTextWidget*>(app::UIUtils::seekNodeByName(layout_, "AtlasLabel_note")),
        app::storedCounter("note_number"), app::kNotesLabelWidth);

    // Must come before the refresh, the covers and the music below, which all read song_.
    song_ = app::storedSongChoice();
    refresh();

    // Created from left to right, so covers_[0], [1] and [2] sit in slots 1, 2 and 3. With song 1
    // in the centre these are songs 16, 1 and 2.
    createMusicBtn(wrapSong(song_ - 1), MUSIC_POSITION[1], false, kCoverScale);
    createMusicBtn(song_, MUSIC_POSITION[2], false, kCentreCoverScale);
    createMusicBtn(wrapSong(song_ + 1), MUSIC_POSITION[3], false, kCoverScale);

    // The callback reads song_ when it is called, so it names the song centred at that moment, not
    // the one chosen here.
    app::playMusicWhileOnStage(this, [this] { return app::songTrack(song_); });

    if (app::isSameDay("AdPacket", false))
        showNode(app::UIUtils::seekNodeByName(layout_, "Button_add"), false);

    auto& events = engine::Stage::instance().events();
    auto touches = engine::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    touches->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
    events.addListener(touches, this);
    auto keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](int code) { onKeyReleased(code); };
    events.addListener(keys, this);

    // Loads the charts before init returns, so they have been read by the time the start button
    // asks for a run.
    DateBaseLevel::getInstance()->copyResource();
    return true;
}

// Redraws what depends on song_, so it has to run after each change of it. A song without a stored
// flag counts as not owned and shows the buy button with its price.
void SelectQuScene::refresh() {
    auto& store = engine::SettingsStore::instance();
    bool owned = store.getBool(songKey("BuyMusic_", song_), false);
    if (startButton_) {
        if (owned) {
            startButton_->loadTextures("picture/SelectQu/start.png", "picture/SelectQu/start_an.png");
        } else {
            startButton_->loadTextures("picture/SelectQu/buy.png", "picture/SelectQu/buy_an.png");
        }
    }
    showNode(app::UIUtils::seekNodeByName(layout_, "Button_buy_note"), !owned);
    if (!owned) {
        if (auto* price = dynamic_cast<engine::AtlasTextWidget*>(
                app::UIUtils::seekNodeByName(layout_, "AtlasLabel_buy_note")))
            price->setString(std::to_string(musicPrice(song_)));
    }

    std::array<bool, 3> shown = starImagesFor(storedRecord(song_).stars);
    for (int i = 0; i < 3; ++i)
        showNode(app::UIUtils::seekNodeByName(layout_, "Image_star_" + std::to_string(i + 1)), shown[i]);
}

void SelectQuScene::previewSong() {
    app::BriskoAudio::getInstance()->playBackgroundMusic(app::songTrack(song_), true);
}

// atFront has to agree with position: true only for a cover left of all the others, since the
// moves and their finishing steps rely on the order of covers_.
void SelectQuScene::createMusicBtn(int song, engine::Vec2 position, bool atFront, float scale) {
    auto cover = engine::Button::create(coverPicture(song), coverPicture(song));
    if (!cover) return;
    cover->setName(kCoverName);
    cover->setTouchEnabled(false);  // covers follow swipes on the screen, not taps
    cover->setPosition(position);
    cover->setScale(scale);
    addChild(cover);
    if (atFront) {
        covers_.push_front(cover);
    } else {
        covers_.push_back(cover);
    }
}

// ---- carousel ----

void SelectQuScene::moveToLeftAction() {
    // song_ is still the old centre here, hence + 2. From song 5 the covers are 4, 5, 6 and the
    // new 7; index 2 (song 6) grows into the centre while index 1 (song 5) shrinks.
    createMusicBtn(wrapSong(song_ + 2), MUSIC_POSITION[4], false, kCoverScale);
    for (size_t k = 0; k < covers_.size(); ++k) {
        auto move = engine::moveBy(kCarouselMoveSeconds, {-kCoverStep, 0});
        if (k == 2) move = engine::spawn({move, engine::scaleTo(kCarouselMoveSeconds, kCentreCoverScale)});
        if (k == 1) move = engine::spawn({move, engine::scaleTo(kCarouselMoveSeconds, kCoverScale)});
        covers_[k]->runAction(move);
    }
    // The 600 ms limit between moves is longer than this 500 ms delay, which leaves time to remove
    // the extra cover before the next move. A shorter limit could start a move with four covers,
    // and the indices above would pick the wrong ones.
    scheduleOnce([this](float dt) { leftMove_after(dt); }, kCarouselMoveSeconds, kLeftAfterKey);
}

void SelectQuScene::moveToRightAction() {
    // Inserting at the front shifts the indices: the previous song is now at 1 and the old centre
    // at 2, the reverse of the left move. From song 1 the new cover is song 15.
    createMusicBtn(wrapSong(song_ - 2), MUSIC_POSITION[0], true, kCoverScale);
    for (size_t k = 0; k < covers_.size(); ++k) {
        auto move = engine::moveBy(kCarouselMoveSeconds, {kCoverStep, 0});
        if (k == 1) move = engine::spawn({move, engine::scaleTo(kCarouselMoveSeconds, kCentreCoverScale)});
        if (k == 2) move = engine::spawn({move, engine::scaleTo(kCarouselMoveSeconds, kCoverScale)});
        covers_[k]->runAction(move);
    }
    scheduleOnce([this](float dt) { rightMove_after(dt); }, kCarouselMoveSeconds, kRightAfterKey);
}

// Drops the cover that slid from x 80 to -110, so the remaining three fill slots 1 to 3 again.
// song_ must change before the store, refresh and preview, which all use it; after song 16 comes
// 1.
void SelectQuScene::leftMove_after(float) {
    if (!covers_.empty()) {
        covers_.front()->removeFromParent();
        covers_.pop_front();
    }
    song_ = wrapSong(song_ + 1);
    auto& store = engine::SettingsStore::instance();
    store.setInt(app::kSongChoiceKey, song_);
    store.flush();
    refresh();
    previewSong();
}

// Mirror of the left step: the cover that went from x 460 to 650 is the last one, and song 1 is
// followed by 16.
void SelectQuScene::rightMove_after(float) {
    if (!covers_.empty()) {
        covers_.back()->removeFromParent();
        covers_.pop_back();
    }
    song_ = wrapSong(song_ - 1);
    auto& store = engine::SettingsStore::instance();
    store.setInt(app::kSongChoiceKey, song_);
    store.flush();
    refresh();
    previewSong();
}

// True means the move may start. Accepting also records the time, so call it only when a move will
// follow; a call without one would block the next swipe.
bool SelectQuScene::delayTouch() {
    return acceptMoveAt(LastTime, engine::Clock::nowMilliseconds());
}

// ---- input ----

bool SelectQuScene::onTouchBegan(engine::Touch* touch) {
    touchStart_ = touch->getLocation();
    return true;
}

void SelectQuScene::onTouchMoved(engine::Touch* touch) {
    // The start point stays: a long drag keeps moving, at most once per 600 ms.
    switch (swipeOf(touch->getLocation() - touchStart_)) {
        // A drag from x 300 to 401 counts, one to 400 does not, as the distance must exceed 100.
        case Swipe::Right:
            if (delayTouch()) moveToRightAction();
            break;
        case Swipe::Left:
            if (delayTouch()) moveToLeftAction();
            break;
        case Swipe::None:
            break;
    }
}

void SelectQuScene::onKeyReleased(int) {
    // The daily offer is a dialog on top: back closes it first.
    for (auto& child : getChildren()) {
        // Returns at once, so the same key release does not also leave for the hall and the child
        // list is not walked further after the close.
        if (auto* offer = dynamic_cast<app::AdPacketLayer*>(child.get())) return offer->close();
    }
    engine::Stage::instance().replaceScene(app::hallScene());
}

void SelectQuScene::touchBtnCallBack(engine::Node* sender, engine::TouchPhase touchEventType) {
    if (touchEventType != engine::TouchPhase::Ended || !sender) return;
    const std::string& name = sender->getName();
    if (name == "Button_back") {
        engine::Stage::instance().replaceScene(app::hallScene());
    } else if (name == "Button_add") {
        if (auto offer = app::AdPacketLayer::createLayer(2)) addChild(offer, 100);
    } else if (name == "Button_start") {
        auto& store = engine::SettingsStore::instance();
        std::string owned = songKey("BuyMusic_", song_);
        bool buying = !store.getBool(owned, false);
        if (buying) {
            int price = musicPrice(song_);
            // Song 5 costs 30: with 29 notes the tip appears and nothing changes, with 30 the
            // purchase goes through and leaves 0. A song priced 0 but not marked as owned passes
            // with 0 notes.
            if (app::storedCounter("note_number") < price) {
                app::showTip(this, "picture/SelectQu/tip.png", {270, 580}, 20);
                return;
            }
        }
        // A song whose chart cannot be played does not start, and nothing is spent on it.
        auto run = GameLayer::createScene(song_);
        if (!run) return;
        if (buying) {
            store.setBool(owned, true);
            app::addToStoredCounter("note_number", -musicPrice(song_));
        }
        engine::Stage::instance().replaceScene(run);
    }
}

}  // namespace tiles
