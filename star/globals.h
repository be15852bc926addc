#pragma once
// State of the star game that outlives its screens, and small pieces every star screen uses.

#include "engine/node/scene.h"
#include "engine/store/settings_store.h"

namespace star {

extern int level;          // current endless level, from 1
extern int grade;          // score of the current endless run, or of the level being played
extern int starReviveNum;  // revives left in the endless run
extern int wh_property;    // prop the reward offer is for: 1 bomb, 2 colour change, 3 reshuffle
extern int max_level;      // highest unlocked level of the level mode, after a win
void resetGlobals();       // every one of these back to its value at program start

// The highest endless level a run can reach or a save can hold; it keeps every target and the level
// number on the screen within bounds.
inline constexpr int kMaxEndlessLevel = 99999;

// Settings keys shared by several star screens.
inline constexpr const char* kArchiveKey = "isArchive";
inline constexpr const char* kWhichPictureKey = "which_picture";
inline constexpr const char* kTipsKey = "wenxin_tips";
inline constexpr const char* kMaxLevelKey = "star_max_level";
inline constexpr const char* kPresentLevelKey = "at_present_level";
inline constexpr const char* kEffectsMutedKey = "yx_isSelect";
inline constexpr const char* kEnterGradeKey = "enter_level_grade";  // the run's score when its level began

// Tags of the dialogs the screens add and remove.
inline constexpr int kTipsTag = 1000;
inline constexpr int kPauseTag = 1008;

inline engine::SettingsStore& store() {
    return engine::SettingsStore::instance();
}

using engine::sceneHolding;

}  // namespace star
