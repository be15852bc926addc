/*
 * Shows the result of a won level and pays out the coin reward when it is due. The layout is
 * loaded before the coin bar is built, since the bar hangs on nodes found in that layout. The time
 * and level texts stay as the layout has them until getData fills them in. The buttons share one
 * handler, which picks the way on by the node name of the sender.
 */
#include "dots/cflow_win_layer.h"

#include <cstdio>
#include <string>

#include "app/counters.h"
#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "app/ui_utils.h"
#include "dots/cflow_lose_layer.h"
#include "dots/cflow_management.h"
#include "dots/flow_kit.h"
#include "dots/level_data.h"
#include "dots/progress.h"
#include "engine/audio/audio_engine.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/label.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text_widget.h"

namespace dots {

namespace {
constexpr engine::Color4B kClearStart{0, 0, 0, 0}, kClearEnd{250, 250, 250, 0};

// Takes either kind of text node. A null node fails both casts, so a text that the layout lacks is
// skipped.
void setText(engine::Node* node, const std::string& text) {
    if (auto* t = dynamic_cast<engine::TextWidget*>(node))
        t->setText(text);
    else if (auto* l = dynamic_cast<engine::TextLabel*>(node))
        l->setString(text);
}
}  // namespace

engine::Ptr<CFlowWinLayer> CFlowWinLayer::create() {
    return engine::makeNode<CFlowWinLayer>();
}

bool CFlowWinLayer::init() {
    if (!GradientLayer::init(kClearStart, kClearEnd, {0, 1})) return false;
    setName("CFlowWinLayer");
    initDialog();
    dealLoadingBar();
    app::swallowAllTouches(this);
    return true;
}

void CFlowWinLayer::initDialog() {
    app::xGetInsert(6);
    auto layout = engine::loadLayout("blockgoOver/overNode.csb");
    // Without the layout the node pointers stay null and init still succeeds; the later steps
    // allow for that.
    if (!layout) return;
    layout->setScale(0.75f);
    addChild(layout);
    panel_ = app::UIUtils::seekNodeByName(layout, "panel_over");
    level_ = app::UIUtils::seekNodeByName(layout, "level");
    usetime_ = app::UIUtils::seekNodeByName(layout, "usetime");
    image_ = app::UIUtils::seekNodeByName(layout, "Image_1");
    if (auto* hint = app::UIUtils::seekNodeByName(layout, "Text_2")) hint->setVisible(false);
    for (const char* name : {"over_back", "over_again", "over_next"})
        app::UIUtils::initButtonClick(layout, name,
                                      [this](engine::Node* sender) { dealButtonClick(sender); });
}

void CFlowWinLayer::dealLoadingBar() {
    auto& store = engine::SettingsStore::instance();
    const CoinProgress progress = coinProgress(readWinCount());
    if (progress.reward) {
        engine::audio().playEffect("music/coin.mp3");
        // Stored before the coins are added, because the flush in the next call has to cover this
        // value too.
        store.setInt(kWinCountKey, progress.storedAfter);
        app::addToStoredCounter(kGoldKey, kRewardCoins);  // flushes both
    }
    // Checked only after the payment, so the reward does not depend on the layout having a place
    // for the bar.
    if (!panel_ || !image_) return;
    const engine::Vec2 at = image_->getPosition();
    // Each win is a tenth of the bar: 7 shown wins give 70, with "7" and "/10" side by side over
    // the image.
    auto bar = engine::LoadingBar::create("over/over_loading1.png", 10.f * progress.shown);
    bar->setName("flow_coin_bar");
    bar->setPosition(at);
    panel_->addChild(bar);
    auto count = engine::TextLabel::create(std::to_string(progress.shown), "", 25);
    count->setName("flow_coin_count");
    count->setPosition(at.x - 15, at.y);
    panel_->addChild(count);
    auto total = engine::TextLabel::create("/10", "", 25);
    total->setPosition(at.x + 20, at.y);
    panel_->addChild(total);
}

void CFlowWinLayer::getData(int seconds, bool win, int level) {
    engine::audio().playEffect("music/win.mp3");
    char time[16];
    // 125 seconds give "02:05"; there is no hour field, so 3600 give "60:00".
    std::snprintf(time, sizeof time, "%02d:%02d", seconds / 60, seconds % 60);
    setText(usetime_, time);
    setText(level_, std::to_string(level));
}

void CFlowWinLayer::dealButtonClick(engine::Node* sender) {
    if (!sender) return;
    const std::string& name = sender->getName();
    if (name == "over_back")
        backToLevelGrid();
    else if (name == "over_again")
        replayCurrentLevel();
    else if (name == "over_next")
        goToNextSection();
}

void CFlowWinLayer::goToNextSection() {
    if (persentLevel >= kLevelsPerSize) {
        // The size is complete: there is no level after the last, so the grid shows the whole size.
        backToLevelGrid();
        return;
    }
    // Raised before changeIndex reads it, so after level 7 both the global and the index stand at
    // 8 when the game layer opens.
    persentLevel += 1;
    changeIndex(whichGame, persentLevel);
    auto manager = CFlowManagement::create();
    playMenuSound();
    manager->goGameLayer();
}

}  // namespace dots
