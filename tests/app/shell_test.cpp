/*
 * Tests the helpers beneath the screens: the sound gate, node lookup, calls to the Java host, day
 * records and stored numbers. No test here launches the app; each calls a helper directly and
 * reads the result back from the fixture's store, the recorded audio, the test host or the
 * captured log. Audio and host calls pile up until they are cleared or taken, so loops empty them
 * each round. The Java VM and the host call table are shared by the whole process, and a test that
 * swaps them has to put them back.
 */
#include <string>
#include <vector>

#include "app/brisko_audio.h"
#include "app/counters.h"
#include "app/day_records.h"
#include "app/host_bridge.h"
#include "app/screen_kit.h"
#include "app/ui_utils.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/host/host_calls.h"
#include "engine/jni/jni_host_calls.h"
#include "engine/jni/jni_utility.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"
#include "engine/ui/button.h"
#include "tests/support/app_fixture.h"
#include "tests/support/test_host.h"

using testing_support::AppTest;

namespace {

class AudioGateTest : public AppTest {};

// Stop is let through with sound off because switching the sound off must still be able to silence
// a running track.
TEST_F(AudioGateTest, EveryCallButStopIsGatedByMusicOn) {
    using Call = void (*)(app::BriskoAudio*);
    struct Case {
        const char* op;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        Call call;
        bool gated;
    };
    const Case cases[] = {
        {"playBackgroundMusic", [](app::BriskoAudio* a) { a->playBackgroundMusic("audio/song1.mp3", true); },
         true},
        {"playEffect", [](app::BriskoAudio* a) { a->playEffect("audio/touchFail.mp3"); }, true},
        {"pauseBackgroundMusic", [](app::BriskoAudio* a) { a->pauseBackgroundMusic(); }, true},
        {"resumeBackgroundMusic", [](app::BriskoAudio* a) { a->resumeBackgroundMusic(); }, true},
        {"stopBackgroundMusic", [](app::BriskoAudio* a) { a->stopBackgroundMusic(); }, false},
        {"pauseAllEffects", [](app::BriskoAudio* a) { a->pauseAllEffects(); }, true},
        {"resumeAllEffects", [](app::BriskoAudio* a) { a->resumeAllEffects(); }, true},
        {"stopAllEffects", [](app::BriskoAudio* a) { a->stopAllEffects(); }, true},
    };
    for (bool on : {true, false}) {
        // The setting changes while the same audio object stays in use, so this also shows that
        // the gate does not keep an old value.
        store().setBool("music_on", on);
        for (const auto& c : cases) {
            audio().clear();
            c.call(app::BriskoAudio::getInstance());
            // One call is expected when sound is on or the operation is not gated. With sound off,
            // playEffect gives 0 and stopBackgroundMusic still gives 1.
            EXPECT_EQ(audio().count(c.op), (on || !c.gated) ? 1 : 0) << c.op << " music_on " << on;
        }
    }
}

TEST_F(AudioGateTest, EffectsPlayOnceAtNeutralPitchPanAndGain) {
    app::BriskoAudio::getInstance()->playEffect("audio/xingxing.mp3");
    auto* call = audio().last("playEffect");
    ASSERT_NE(call, nullptr);
    EXPECT_FALSE(call->loop);
    // Pitch 1, pan 0 and gain 1 leave the sound as recorded.
    EXPECT_EQ(std::vector<float>({call->pitch, call->pan, call->gain}), std::vector<float>({1, 0, 1}));
}

TEST_F(AudioGateTest, SwitchingSoundTakesEffectAtTheNextCall) {
    auto* a = app::BriskoAudio::getInstance();
    a->playBackgroundMusic("audio/song2.mp3", true);
    store().setBool("music_on", false);
    a->stopBackgroundMusic();  // still stops a track started before the switch
    EXPECT_FALSE(audio().backgroundPlaying);
    // With sound off neither call should get through, and the missing resume is what the check
    // below looks for.
    a->pauseBackgroundMusic();
    a->resumeBackgroundMusic();
    EXPECT_EQ(audio().count("resumeBackgroundMusic"), 0);
    store().setBool("music_on", true);
    a->playBackgroundMusic("audio/song2.mp3", true);
    EXPECT_TRUE(audio().backgroundPlaying);
}

// A small tree: root > a(tag 1) > [dup(tag 2), b > dup(tag 3)], dup(tag 4), plus a non-button "plain".
class UIUtilsTest : public AppTest {
  protected:
    // The base set-up runs first, then the tree is built in the order the searches depend on.
    // Moving a line can change which "dup" comes first.
    void SetUp() override {
        AppTest::SetUp();
        root = engine::Node::create();
        root->setName("root");
        auto a = add(root, "a", 1);
        add(a, "dup", 2);
        auto b = add(a, "b", 5);
        add(b, "dup", 3);
        add(root, "dup", 4);
        add(root, "plain", 6);
        auto button = engine::Button::create();
        button->setName("btn");
        root->addChild(button);
    }
    // Returning a raw pointer is fine because the parent holds the child, so the node lives as
    // long as the tree.
    engine::Node* add(engine::Node* parent, const std::string& name, int tag) {
        auto n = engine::Node::create();
        n->setName(name);
        n->setTag(tag);
        parent->addChild(n);
        return n;
    }
    // Owns the whole tree; it is never put on the stage.
    engine::Ptr<engine::Node> root;
};

// Four nodes share the name or lie around it so that the order shows. The walk goes root, a, then
// a's first child with tag 2. A search level by level would meet the one with tag 4 first, as it
// hangs directly under root.
TEST_F(UIUtilsTest, SeekIsPreOrderAndExact) {
    EXPECT_EQ(app::UIUtils::seekNodeByName(root, "root"), root.get());
    EXPECT_EQ(app::UIUtils::seekNodeByName(root, "dup")->getTag(),
              2);  // parent before children, earlier first
    // A part of a name does not match, and a null root gives null instead of a crash.
    EXPECT_EQ(app::UIUtils::seekNodeByName(root, "du"), nullptr);
    EXPECT_EQ(app::UIUtils::seekNodeByName(nullptr, "dup"), nullptr);
    // Tag 3 lies under b, three levels below the root, so the search must go all the way down.
    EXPECT_EQ(app::UIUtils::seekNodeByTag(root, 3)->getName(), "dup");
    EXPECT_EQ(app::UIUtils::seekNodeByTag(root, 99), nullptr);
}

// "plain" exists but is not a button, and "missing" does not exist. Both give null, so a caller
// cannot tell the two apart from the result.
TEST_F(UIUtilsTest, ButtonWiringNeedsAButton) {
    int clicks = 0;
    EXPECT_EQ(app::UIUtils::initButtonClick(root, "plain", [&](engine::Node*) { ++clicks; }), nullptr);
    EXPECT_EQ(app::UIUtils::initButtonClick(root, "missing", [&](engine::Node*) { ++clicks; }), nullptr);
    EXPECT_EQ(app::UIUtils::initButtonTouch(root, "plain", [&](engine::Node*, engine::TouchPhase) {}),
              nullptr);
    EXPECT_NE(app::UIUtils::initButtonClick(root, "btn", [&](engine::Node*) { ++clicks; }), nullptr);
}

class BridgeTest : public AppTest {};

TEST_F(BridgeTest, PresentMethodsReachTheHost) {
    // Two different values, neither of them 0, so that swapped answers or the neutral 0 of a
    // failed call would show.
    testing_support::setHostAnswers(2, 7);
    EXPECT_EQ(app::xGetHallType(), 2);
    EXPECT_EQ(app::getAdType(), 7);
    app::xGetBanner();
    app::xGetInsert(5);
    app::xGetNative();
    app::showVideoStatic();
    app::xCloseBanner();
    // The host lists the calls in the order they came, separated by commas. The 5 given to
    // xGetInsert does not appear in the list.
    EXPECT_EQ(testing_support::takeHostAdCalls(), "banner,insert,native,video,closeBanner");
    app::xPressBack();
    EXPECT_EQ(testing_support::hostBackPresses(), 1);
}

// A failed lookup must not stop the app: the int form gives 0, the other form does nothing, and
// each writes one log line. The line names the method even when it is the class that is missing.
TEST_F(BridgeTest, MissingClassOrMethodLogsAndReturnsNeutral) {
    struct Case {
        const char* cls;
        const char* method;
        bool returnsInt;
        const char* line;
    };
    const Case cases[] = {
        {"com/brisko/AppHandler", "noSuchQuestion", true,
         "call_java_return_int can not call function:noSuchQuestion"},
        {"com/brisko/NoSuchHost", "getModuleFlag", true,
         "call_java_return_int can not call function:getModuleFlag"},
        {"com/brisko/AdManager", "noSuchAd", false, "call_java can not call function:noSuchAd"},
        {"com/brisko/AppHandler", "getModuleFlag", false,
         "call_java can not call function:getModuleFlag"},  // wrong signature
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the list holds that case's line alone.
        engine::LogCapture log;
        if (c.returnsInt) {
            EXPECT_EQ(app::call_java_return_int(c.cls, c.method), 0);
        } else {
            app::call_java(c.cls, c.method);
        }
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
        // A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared. A helper that left it there would break whichever call came next.
        EXPECT_FALSE(engine::jni::env()->ExceptionCheck());
    }
}

// The steps build on each other, each replacing the scene the one before left. In a fade both
// scenes are on the stage for a while, so the banner is asked for again and never closed. In a
// direct change the old scene leaves first, which gives a close and then a new banner.
TEST_F(BridgeTest, ABannerStaysWhileAnyLaterScreenThatShowedItIsOnStage) {
    auto bannerScene = [] {
        auto scene = engine::Scene::create();
        app::showBannerWhileOnStage(scene.get());
        return scene;
    };
    auto& stage = engine::Stage::instance();
    struct Step {
        const char* what;
        // Each scene is made when the table is built, but its banner is not asked for until it
        // enters the stage, as the calls expected per step show.
        engine::Ptr<engine::Scene> next;
        bool fade;
        const char* calls;
    } steps[] = {
        {"a screen with a banner", bannerScene(), false, "banner"},
        // During a fade the next screen enters before the last one leaves.
        {"faded into another", bannerScene(), true, "banner"},
        {"at once into another", bannerScene(), false, "closeBanner,banner"},
        {"into a screen without one", engine::Scene::create(), true, "closeBanner"},
    };
    // Empties the host's list so that the first step is compared with its own calls alone.
    testing_support::takeHostAdCalls();
    for (auto& step : steps) {
        if (step.fade)
            stage.replaceScene(step.next, engine::TransitionKind::FadeColor, 1.5f, {255, 255, 255});
        else
            stage.replaceScene(step.next);
        // Longer than the 1.5 second fade, so the old scene has left before the calls are read.
        run(2);
        EXPECT_EQ(testing_support::takeHostAdCalls(), step.calls) << step.what;
    }
}

TEST_F(BridgeTest, WithoutAJavaVMOrHostCallsEveryCallIsNeutral) {
    struct Case {
        const char* what;
        JavaVM* vm;
        engine::HostCalls* calls;
    };
    ASSERT_TRUE(testing_support::testHostReady());  // so each case lacks only what it names
    // Kept so that both can be put back after the loop.
    JavaVM* vm = engine::jni::javaVM();
    engine::HostCalls* javaCalls = &engine::jni::hostCalls();
    const Case cases[] = {{"no Java VM", nullptr, javaCalls}, {"no host calls installed", vm, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both are set in each round, so the second case gets the real VM back and lacks just the
        // host calls.
        engine::jni::setJavaVM(c.vm);
        engine::setHostCalls(c.calls);
        engine::LogCapture log;
        EXPECT_EQ(app::xGetHallType(), 0);
        app::xGetBanner();
        // The lines are the same as for a missing method, so the log does not tell which part was
        // absent.
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{"call_java_return_int can not call function:getModuleFlag",
                                            "call_java can not call function:showBannerStatic"}));
        EXPECT_EQ(testing_support::takeHostAdCalls(), "");
    }
    // Always reached, because the loop uses EXPECT, which does not leave the test on a failure. An
    // ASSERT there could leave later tests without a host.
    engine::jni::setJavaVM(vm);
    engine::setHostCalls(javaCalls);
}

class DayRecordTest : public AppTest {};

// A record is the date as text, with no zeros in front of the month or day. Days are compared for
// equality and not for order, so an earlier date counts as another day just as a later one does.
TEST_F(DayRecordTest, RecordsCompareByText) {
    // With false the day is returned but not stored, which the next line checks.
    EXPECT_EQ(app::getLocationTime("k", false), "2026-3-7");
    EXPECT_FALSE(store().has("k"));

    EXPECT_FALSE(app::isSameDay("k", false));  // never written
    EXPECT_FALSE(store().has("k"));
    EXPECT_FALSE(app::isSameDay("k", true));  // stores today, compares with what was there
    EXPECT_EQ(store().getString("k"), "2026-3-7");
    // True now because the call before it stored today; that call itself had answered false, as
    // nothing was there.
    EXPECT_TRUE(app::isSameDay("k", true));

    store().setString("z", "2026-03-07");  // leading zeros never match
    EXPECT_FALSE(app::isSameDay("z", false));

    engine::Clock::setLocalTime(2026, 3, 6);  // the date set backwards
    EXPECT_FALSE(app::isSameDay("k", false));
    engine::Clock::setLocalTime(2026, 12, 31);
    // The key still holds 2026-3-7 at this point, so the result is the current day and not the old
    // record.
    EXPECT_EQ(app::getLocationTime("k", true), "2026-12-31");
}

// Closing and reopening the store makes the second answer come from the file and not from memory.
TEST_F(DayRecordTest, RecordedDaySurvivesAReopen) {
    app::isSameDay("AdPacket", true);
    store().close();
    store().open(data / "settings.db");
    EXPECT_TRUE(app::isSameDay("AdPacket", false));
}

}  // namespace

class StoredIntTest : public AppTest {};

// Reads with the range 1 to 10 and the fallback 5. A whole number outside the range goes to the
// nearer end, so -1 gives 1 and 2147483647 gives 10, even with too many digits for an int. Text
// that is not purely a number gives 5, so "3abc" is not read as 3.
TEST_F(StoredIntTest, DamagedFormsReadClampedRepairedAndLoggedOnce) {
    struct Case {
        const char* stored;
        int read;
        // Whether the stored text had to be replaced, which is also when a log line naming the key
        // is expected.
        bool repaired;
    } cases[] = {
        {"7", 7, false},
        {"1", 1, false},
        {"10", 10, false},
        {"", 5, true},
        {"-1", 1, true},
        {"-2147483648", 1, true},
        {"2147483647", 10, true},
        {"99999999999999999999", 10, true},
        {"-99999999999999999999", 1, true},
        {"abc", 5, true},
        {"3abc", 5, true},
        {" 3", 5, true},
        {"+3", 5, true},
        {"4.5", 5, true},
    };
    for (const Case& c : cases) {
        // Stored as text, since many of these forms could not be written as an int.
        store().setString("damaged_value", c.stored);
        engine::LogCapture log;
        EXPECT_EQ(app::readStoredInt("damaged_value", 1, 10, 5), c.read) << c.stored;
        EXPECT_EQ(log.contains("damaged_value"), c.repaired) << c.stored;
        log.clear();
        // The second read finds the repaired value, so it returns the same number and stays
        // silent. Without the write back, each read would log the damage again.
        EXPECT_EQ(app::readStoredInt("damaged_value", 1, 10, 5), c.read) << c.stored;
        EXPECT_TRUE(log.lines().empty()) << c.stored << " is logged again";
    }
    // An absent key is no damage: 5 lies in the range and comes back as it is, while 50 is cut to
    // 10.
    EXPECT_EQ(app::readStoredInt("never_stored", 1, 10, 5), 5);
    EXPECT_EQ(app::readStoredInt("never_stored", 1, 10, 50), 10) << "a fallback outside the range is clamped";
    EXPECT_FALSE(store().has("never_stored")) << "an absent value is not written";
}
