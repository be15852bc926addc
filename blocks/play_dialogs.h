#pragma once
// The dialogs of a falling blocks game, over the play layer: the pause dialog, the rules panels of
// the endgame and timed modes, and the watch-a-video offers (extra steps, undo, revive) with their
// confirmations. It keeps which popups are open and what the back key does on each, so back closes
// the topmost one first.

#include <functional>
#include <map>
#include <string>

namespace engine {
class Node;
}

namespace blocks {

class ElsfkGamesScence;

class PlayDialogs {
  public:
    explicit PlayDialogs(ElsfkGamesScence& scene) : scene_(scene) {}
    void reset() { backActions_.clear(); }  // the layer is built again: no popup is open

    // A popup over the play layer: held controls are let go, it swallows every touch. Null when its
    // layout cannot be loaded.
    engine::Node* addPopup(const std::string& path, const std::string& name, float scale, int z);
    void closePopup(const std::string& name);
    bool open() const;  // a dialog, rules panel or result is shown
    // The device back key: the topmost popup or panel closes first; else it pauses, or, from the pause
    // dialog or a result, leaves.
    void backKey();

    void back();                   // the pause dialog
    void ruleClickBack(int mode);  // the endgame (2) or timed (3) rules panel
    void addPlayerStep();          // the extra-step offer
    void undoOffer();              // the undo offer, when no undo prop is left
    void addBack();                // the continue confirmation of the undo offer
    void reviveLayer();            // the revive offer
    void addContinue();            // the continue confirmation of the revive offer

  private:
    void onBack(const std::string& popup, std::function<void()> close);  // what back does on that popup
    void closeRules(engine::Node* panel);
    void addRulesToggle(engine::Node* panel, const std::string& placeholder);

    ElsfkGamesScence& scene_;
    std::map<std::string, std::function<void()>> backActions_;  // by popup name, while it is open
};

}  // namespace blocks
