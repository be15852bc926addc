#pragma once
// Node search in layout trees and one-call button wiring.

#include <functional>
#include <string>

#include "engine/node/node.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
}

namespace app {

class UIUtils {
  public:
    // Depth-first pre-order search: the root itself, then each child's subtree in child order.
    static engine::Node* seekNodeByName(engine::Node* root, const std::string& name);
    static engine::Node* seekNodeByTag(engine::Node* root, int tag);
    // Finds a button by name and registers a click listener; null (nothing registered) if absent or no
    // button.
    static engine::Button* initButtonClick(engine::Node* root, const std::string& name,
                                           std::function<void(engine::Node*)> clickCallback);
    // The same with a touch listener that receives every phase.
    static engine::Button* initButtonTouch(
        engine::Node* root, const std::string& name,
        std::function<void(engine::Node*, engine::TouchPhase)> touchCallback);
};

}  // namespace app
