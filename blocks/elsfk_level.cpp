/*
 * Shows the level road and takes the player from a level button to its game. init() places
 * backgrounds, buttons, stars and markers in one container, which the scroller moves as a whole. A
 * finished touch goes to enterGame(), which stores the level and has tesk() open the task popup,
 * whose start button replaces the scene. Popups are children of the layer, outside the container,
 * so they stay put while the road scrolls; backKey() and popupOpen() find them by node name.
 */
#include "blocks/elsfk_level.h"

#include <algorithm>
#include <string>

#include "app/screen_kit.h"
#include "blocks/elsfk_define.h"
#include "blocks/elsfk_finish_tips_layer.h"
#include "blocks/elsfk_games_scence.h"
#include "blocks/elsfk_globals.h"
#include "blocks/elsfk_hall_scene.h"
#include "blocks/play_rules.h"
#include "blocks/row_rules.h"
#include "blocks/screen_parts.h"
#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/node/char_map_label.h"
#include "engine/node/label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"

namespace blocks {

namespace {
constexpr int kBackgroundScreens = 20;
constexpr float kPictureScale = 0.75f;
constexpr int kDecoratedBelow = 76;  // passed levels from here on get no stars and dots
constexpr float kMarkerRise = 38;  // the marker's centre above the row: on the button's top, above its number
constexpr float kAvatarSide = 88;  // the avatar's centre right of its level
constexpr const char* kTaskName = "task";
constexpr const char* kDigits = "picture/level/00-9.png";

}  // namespace

bool ElsfkLevel::init() {
    if (!Layer::init()) return false;
    setName("ElsfkLevel");
    selectGameType = kModeLevel;  // the map belongs to the level mode, however it was reached
    visible_ = engine::Stage::instance().getVisibleSize();
    auto& store = engine::SettingsStore::instance();
    // Read once per map: the same value decides which buttons open, where the marker stands and
    // which level onEnter() brings into view.
    maxLevel_ = readStored(kStoredUnlocked);

    container_ = app::addRoadContainer(this);
    // Backgrounds are stacked upwards by screen heights: with a height of 1000, screen 0 is
    // centred at 500, screen 1 at 1500 and screen 19 at 19500, the two pictures taking turns.
    for (int screen = 0; screen < kBackgroundScreens; ++screen) {
        const char* picture = screen % 2 == 0 ? "picture/level/level_bg1.jpg" : "picture/level/level_bg2.jpg";
        app::addSprite(container_, picture,
                       {visible_.width / 2, visible_.height / 2 + screen * visible_.height}, kPictureScale);
    }

    const std::string avatar =
        store.getBool("role", true) ? "picture/level/man.png" : "picture/level/wuman.png";
    for (int level = 1; level <= kLevelButtons; ++level) {
        // The road point carries the number; the button sits kRoadButtonDrop lower. Draw order
        // within the container is dots 0, buttons 1, numbers and stars 2, marker 3, avatar 4.
        const engine::Vec2 at = app::roadLevelPoint(level, visible_);
        auto button = engine::Button::create("picture/level/button1.png", "picture/level/button1_1.png");
        button->setName(app::roadLevelName(level));
        button->setTag(level);
        button->setPosition(at.x, at.y - app::kRoadButtonDrop);
        button->setScale(kPictureScale);
        if (level <= maxLevel_) {
            button->setTouchListener([this, level](engine::Node* sender, engine::TouchPhase phase) {
                enterGame(sender, phase, level);
            });
        } else {
            button->setTouchEnabled(false);
            button->setColor({170, 170, 170});  // still locked
        }
        container_->addChild(button, 1);
        auto number = engine::CharMapLabel::create(std::to_string(level), kDigits, 27, 36, '0');
        if (number) {
            number->setName("level_num_" + std::to_string(level));
            number->setPosition(at);
            number->setScale(kPictureScale);
            container_->addChild(number, 2);
        }
        if (level == maxLevel_) {
            // The marker points down onto the button's top; the avatar stands beside it at its height.
            // Both stay clear of the next level, which may sit straight above or across the zig-zag.
            if (auto* mark = app::addSprite(container_, "picture/level/sprite1.png",
                                            {at.x, at.y + kMarkerRise}, kPictureScale, 3))
                mark->setName("level_sprite");
            if (auto* man = app::addSprite(
                    container_, avatar, {at.x + kAvatarSide, at.y - app::kRoadButtonDrop}, kPictureScale, 4))
                man->setName("level_man");
        }
        // The highest unlocked level is left out, as it is not passed yet: with maxLevel_ 5,
        // levels 1 to 4 get stars and a trail to the next level, and level 5 has the marker.
        if (level < maxLevel_ && level < kDecoratedBelow) {
            // The level's best stars lit from the left, the rest grey.
            const int stars = bestStars(level);
            const engine::Vec2 offsets[] = {{-25, -30}, {0, -40}, {25, -30}};
            for (int i = 0; i < 3; ++i) {
                const char* picture = i < stars ? "picture/level/lit_star.png" : "picture/level/un_star.png";
                if (auto* star = app::addSprite(container_, picture, at + offsets[i], kPictureScale, 2))
                    star->setName("level_star_" + std::to_string(level) + "_" + std::to_string(i + 1));
            }
            const engine::Vec2 next = app::roadLevelPoint(level + 1, visible_);
            const engine::Vec2 way = next - at;
            struct Dot {
                float share, scale, shiftX;
            };
            // Each dot lies at a share of the way to the next level. For a way of (120, 180) the
            // offsets are (40, 60), (55, 90) and (80, 120), the middle one being shifted 5 to the
            // left.
            for (Dot dot : {Dot{2.f / 6, 0.5f, 0}, Dot{3.f / 6, 0.25f, -5}, Dot{4.f / 6, 0.75f, 0}})
                app::addSprite(container_, "picture/level/star.png",
                               {at.x + way.x * dot.share + dot.shiftX, at.y + way.y * dot.share}, dot.scale,
                               0);
        }
    }

    auto* avatarButton =
        app::addButton(this, "level_avatar", avatar, avatar,
                       {visible_.width * 0.25f - 74, visible_.height - 50}, kPictureScale, [] {});
    auto name = engine::TextLabel::create(store.getString("playname", ""), "Courier", 26);
    name->setPosition(avatarButton->getContentSize().width + 60, avatarButton->getContentSize().height / 2);
    avatarButton->addChild(name);
    avatarButton->setVisible(false);

    // The container moves down to show higher levels. At 0 the first screen is in view; with a
    // height of 1000 the limit is -19000, where the twentieth fills the view.
    const float lowest = -(kBackgroundScreens - 1) * visible_.height;
    app::RoadScroller::Rules rules;
    rules.glideLowY = rules.minY = lowest;
    rules.glideHighY = rules.maxY = 0;
    scroller_.attach(this, container_, rules);

    engine::Stage::instance().events().addBackKeyListener(this, [this] { backKey(); });
    return true;
}

void ElsfkLevel::onEnter() {
    Layer::onEnter();
    app::bringRoadLevelIntoView(container_, maxLevel_, visible_);
}

void ElsfkLevel::backKey() {
    // The topmost popup closes first: the notice comes over the task popup.
    if (auto* notice = dynamic_cast<ElsfkFinishTipsLayer*>(getChildByName("ElsfkFinishTipsLayer")))
        notice->ok();
    else if (engine::Node* task = getChildByName(kTaskName))
        removeChild(task);
    else
        engine::Stage::instance().replaceScene(ElsfkHallScene::create());
}

// enterGame() asks this so that another finished touch does not stack a second popup on the open
// one.
bool ElsfkLevel::popupOpen() const {
    return getChildByName(kTaskName) || getChildByName("ElsfkFinishTipsLayer");
}

void ElsfkLevel::enterGame(engine::Node* sender, engine::TouchPhase touchEventType, int level) {
    if (touchEventType != engine::TouchPhase::Ended || popupOpen()) return;
    // A level past the playable ones shows the notice and returns before anything is stored.
    if (level > kLevelModeLevels) {
        addChild(ElsfkFinishTipsLayer::create(), 10);
        return;
    }
    auto& store = engine::SettingsStore::instance();
    // Stored before the popup opens, so closing the popup without playing still leaves this level
    // as the present one.
    store.setInt("Elsfk_at_present_level", std::max(level, 1));
    store.flush();
    tesk(level);
}

void ElsfkLevel::tesk(int level) {
    auto popup = engine::loadLayout("task/task.ExportJson");
    if (!popup) return;
    popup->setName(kTaskName);
    addChild(popup, 10);
    app::swallowAllTouches(popup);
    ElsfkDefine* define = ElsfkDefine::getInstance();
    setText(popup, "levels", std::to_string(level));
    setText(popup, "countDele", std::to_string(define->targetOf(level)));
    // One flag drives all three widgets, so the line wording and the block wording are not shown
    // together.
    const bool lines = define->isLineTask(level);
    setShown(popup, "hang", lines);
    setShown(popup, "block", !lines);
    setShown(popup, "specicalBlock", !lines);
    engine::Node* task = popup;
    onClick(popup, "startGame", [this, task] {
        engine::logLine("startGame");
        // The removal may destroy the popup and this listener with it, so nothing captured is used
        // afterwards. The play scene opens in the level mode because init() has set
        // selectGameType.
        removeChild(task);
        engine::Stage::instance().replaceScene(ElsfkGamesScence::scene());
    });
    onClick(popup, "back", [this, task] { removeChild(task); });
}

}  // namespace blocks
