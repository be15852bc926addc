#include "app/screen_kit.h"

#include "app/brisko_audio.h"
#include "app/host_bridge.h"
#include "engine/action/action.h"
#include "engine/event/listeners.h"
#include "engine/node/char_map_label.h"
#include "engine/node/sprite.h"
#include "engine/stage/stage.h"
#include "engine/ui/button.h"

namespace app {

engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 pos, float scale,
                          int z) {
    auto sprite = engine::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setPosition(pos);
    sprite->setScale(scale);
    parent->addChild(sprite, z);
    // The local reference ends here, so the plain pointer is good for as long as the parent or
    // another owner keeps the sprite.
    return sprite;
}

engine::CharMapLabel* addDigits(engine::Node* parent, const std::string& text, const DigitStrip& strip,
                                engine::Vec2 pos, float scale, int z) {
    auto label =
        engine::CharMapLabel::create(text, strip.picture, strip.glyphWidth, strip.glyphHeight, strip.first);
    if (!label) return nullptr;
    label->setPosition(pos);
    label->setScale(scale);
    parent->addChild(label, z);
    return label;
}

void addDigitRow(engine::Node* parent, const std::vector<DigitPiece>& pieces, const DigitStrip& strip,
                 engine::Vec2 centre, float scale, int z) {
    // Two passes are needed, because the row's start depends on the total width, known once every
    // label exists.
    std::vector<engine::CharMapLabel*> labels;
    float width = 0;
    for (const DigitPiece& piece : pieces) {
        // The centre is a temporary place; the second pass sets the real one.
        engine::CharMapLabel* label = addDigits(parent, piece.text, strip, centre, scale, z);
        // A piece that cannot be made is left out and takes up no width.
        if (!label) continue;
        label->setName(piece.name);
        // Anchored at the middle of its left edge, so x below is where the label starts.
        label->setAnchorPoint({0, 0.5f});
        width += label->getContentSize().width * scale;
        labels.push_back(label);
    }
    // Two labels 40 and 60 wide around 270 start at 220 and 260.
    float x = centre.x - width / 2;
    for (engine::CharMapLabel* label : labels) {
        label->setPosition(x, centre.y);
        x += label->getContentSize().width * scale;
    }
}

void scaleToFit(engine::Node* node, float scale, float maxWidth) {
    if (!node) return;
    const float width = node->getContentSize().width * scale;
    // Shrinks below the wanted scale but does not enlarge: 200 wide at scale 0.5 shows as 100, and
    // a limit of 80 gives 0.4. The test for a width above 0 keeps the division valid.
    node->setScale(width > maxWidth && width > 0 ? scale * maxWidth / width : scale);
}

engine::Button* addButton(engine::Node* parent, const std::string& name, const std::string& normal,
                          const std::string& pressed, engine::Vec2 pos, float scale,
                          std::function<void()> onClick) {
    auto button = engine::Button::create(normal, pressed);
    if (!button) return nullptr;
    button->setName(name);
    button->setPosition(pos);
    button->setScale(scale);
    // The callback is moved into the listener, which then owns it; an empty one makes a button
    // that does nothing.
    button->setClickListener([onClick = std::move(onClick)](engine::Node*) {
        if (onClick) onClick();
    });
    parent->addChild(button);
    return button;
}

void showTip(engine::Node* parent, const std::string& picture, engine::Vec2 pos, int z) {
    if (!parent) return;
    engine::Node* tip = parent->getChildByName(kTipName);
    if (tip) {
        tip->stopAllActions();
        tip->setOpacity(255);
    } else {
        tip = addSprite(parent, picture, pos, 1, z);
        if (!tip) return;
        tip->setName(kTipName);
    }
    tip->runAction(engine::sequence({engine::delay(1.0f), engine::fadeIn(1.0f), engine::removeSelf()}));
}

void swallowAllTouches(engine::Node* node) {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    // Tied to the node, whose place on the stage decides when the listener applies.
    engine::Stage::instance().events().addListener(listener, node);
}

namespace {
// The hidden child behind showBannerWhileOnStage: it enters and leaves with its screen. During a fade
// the next screen enters before the last one leaves, so only the keeper that showed the banner last
// may close it; an earlier screen leaving late must not hide the banner of the one now showing.
class BannerKeeper : public engine::Node {
  public:
    const char* kind() const override { return "bannerKeeper"; }
    void onEnter() override {
        Node::onEnter();
        shown_ = ++latestShow();
        xGetBanner();
    }
    void onExit() override {
        if (shown_ == latestShow()) xCloseBanner();
        Node::onExit();
    }

  private:
    // Counts every showing, so a keeper knows whether a later screen has shown the banner since.
    static unsigned long long& latestShow() {
        static unsigned long long count = 0;
        return count;
    }
    unsigned long long shown_ = 0;
};

// The hidden child behind playMusicWhileOnStage.
class MusicKeeper : public engine::Node {
  public:
    using Node::init;
    bool init(std::function<std::string()> track) {
        track_ = std::move(track);
        return true;
    }
    const char* kind() const override { return "musicKeeper"; }
    void onEnter() override {
        Node::onEnter();
        // Leaving a screen stops the music, so the track starts once the screen this one replaces
        // has gone: at once without a transition, at the end of one otherwise.
        if (!engine::Stage::instance().inTransition()) return play();
        schedule(
            [this](float) {
                if (engine::Stage::instance().inTransition()) return;
                unschedule(kAfterTransition);
                play();
            },
            0, kAfterTransition);
    }
    void onExit() override {
        BriskoAudio::getInstance()->stopBackgroundMusic();
        Node::onExit();
    }

  private:
    static constexpr const char* kAfterTransition = "musicAfterTransition";
    void play() {
        if (track_) BriskoAudio::getInstance()->playBackgroundMusic(track_(), true);
    }
    std::function<std::string()> track_;
};
}  // namespace

void closeDialogOver(engine::Node* dialog, engine::Node* screen) {
    engine::Ptr<engine::Node> keep(dialog);  // the button being handled may belong to it
    if (dialog) dialog->removeFromParent();
    if (screen) screen->arriveAgain();
}

void playMusicWhileOnStage(engine::Node* screen, std::function<std::string()> track) {
    if (!screen) return;
    auto keeper = engine::makeNode<MusicKeeper>(std::move(track));
    keeper->setVisible(false);
    screen->addChild(keeper);
}

void showBannerWhileOnStage(engine::Node* screen) {
    if (!screen) return;
    auto keeper = engine::makeNode<BannerKeeper>();
    keeper->setVisible(false);
    // As a child, the keeper needs no call from the screen: it gets onEnter and onExit together
    // with it.
    screen->addChild(keeper);
}

}  // namespace app
