/*
 * Fills a result panel from a layout file, reveals the earned stars through timed actions and pays
 * the notes reward. Control runs through two pages: the buttons wired to takeReward credit the
 * stored note counter and swap bg_ for bg1_, then goBack or toReset leaves. Both exits go through
 * leaveRun before they build the next scene.
 */
#include "tiles/game_over_layer.h"

#include <string>
#include <vector>

#include "app/brisko_audio.h"
#include "app/counters.h"
#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "app/song_choice.h"
#include "app/ui_utils.h"
#include "engine/action/action.h"
#include "engine/event/listeners.h"
#include "engine/layout/layout_loader.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "tiles/block.h"
#include "tiles/game_layer.h"
#include "tiles/result_rules.h"
#include "tiles/select_qu_scene.h"

namespace tiles {
namespace {

void setText(engine::Node* root, const std::string& name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::AtlasTextWidget*>(app::UIUtils::seekNodeByName(root, name)))
        label->setString(text);
}

void showNode(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

engine::Ptr<GameOverLayer> GameOverLayer::createLayer(int stars, int score) {
    return engine::makeNode<GameOverLayer>(stars, score);
}

bool GameOverLayer::init(int stars, int score) {
    app::xGetInsert(1);
    if (!Layer::init()) return false;
    auto layout = engine::loadLayout("picture/GameOver.json");
    if (layout) addChild(layout);
    bg_ = app::UIUtils::seekNodeByName(layout, "Image_bg");
    bg1_ = app::UIUtils::seekNodeByName(layout, "Image_bg1");
    showNode(bg_, true);
    showNode(bg1_, false);
    note1Label_ =
        dynamic_cast<engine::AtlasTextWidget*>(app::UIUtils::seekNodeByName(layout, "AtlasLabel_note_1"));

    setText(layout, "AtlasLabel_socre", std::to_string(score));
    // Shown without the video bonus; takeReward works the amount out again once the player has
    // chosen.
    setText(layout, "AtlasLabel_note", std::to_string(resultReward(stars, false)));

    for (int i = 0; i < 3; ++i) {
        stars_[i] = app::UIUtils::seekNodeByName(layout, "Image_star" + std::to_string(i + 1));
        showNode(stars_[i], false);
    }
    // A count outside 0..3 matches no branch, so it gives neither stars nor sound.
    if (stars == 0) {
        app::BriskoAudio::getInstance()->playEffect("audio/fail.mp3");
    } else if (stars == 1) {
        starAction1();
    } else if (stars == 2 || stars == 3) {
        // For three stars, index 0 appears at once, index 1 after 1 s and index 2 after 2 s.
        auto reveal = [this](int index) { return engine::callFunc([this, index] { starAction(index); }); };
        std::vector<engine::Ptr<engine::Action>> steps = {reveal(0), engine::delay(1.0f), reveal(1)};
        if (stars == 3) {
            steps.push_back(engine::delay(1.0f));
            steps.push_back(reveal(2));
        }
        runAction(engine::sequence(steps));
    }

    app::UIUtils::initButtonClick(layout, "Button_again",
                                  [this, stars](engine::Node*) { takeReward(stars, true); });
    app::UIUtils::initButtonClick(layout, "Button_back",
                                  [this, stars](engine::Node*) { takeReward(stars, false); });
    app::UIUtils::initButtonClick(layout, "Button_back_1", [this](engine::Node*) { goBack(); });
    app::UIUtils::initButtonClick(layout, "Button_again_1", [this](engine::Node*) { toReset(); });

    app::swallowAllTouches(this);
    return true;
}

void GameOverLayer::starAction1() {
    starAction(0);
}
void GameOverLayer::starAction2() {
    starAction(1);
}
void GameOverLayer::starAction3() {
    starAction(2);
}

void GameOverLayer::starAction(int index) {
    engine::Node* star = stars_[index];
    if (star) {
        star->setVisible(true);
        // Half a second up and half a second back, so one pulse fills the 1 s gap before the next
        // star.
        auto grow = engine::scaleBy(0.5f, 1.5f);
        star->runAction(engine::sequence({grow, grow->reverse()}));
    }
    // Outside the null check: the chime plays even if the layout lacks this star.
    app::BriskoAudio::getInstance()->playEffect("audio/xingxing.mp3");
}

void GameOverLayer::takeReward(int stars, bool withVideo) {
    if (withVideo) app::showVideoStatic();  // granted at once, without waiting for the video
    showNode(bg_, false);
    showNode(bg1_, true);
    int reward = resultReward(stars, withVideo);
    // A zero reward leaves the counter untouched, though the label below still shows 0.
    if (reward > 0) app::addToStoredCounter("note_number", reward);
    if (note1Label_) note1Label_->setString(std::to_string(reward));
}

void GameOverLayer::leaveRun() {
    // The tile list is static and outlives the layer, so it is emptied before the next scene is
    // created; clearing it later could drop that scene's own tiles.
    Block::vecBlock.clear();
    app::BriskoAudio::getInstance()->stopAllEffects();
}

void GameOverLayer::goBack() {
    leaveRun();
    engine::Stage::instance().replaceScene(SelectQuScene::createScene());
}

void GameOverLayer::toReset() {
    leaveRun();
    // The layer is never given the song number, so the stored choice decides which song restarts.
    engine::Stage::instance().replaceScene(GameLayer::createScene(app::storedSongChoice()));
}

}  // namespace tiles
