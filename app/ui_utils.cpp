/*
 * Both searches share one recursive template and differ only in the test they hand it, while the
 * two button helpers build on the name search. The first node that matches decides the result: if
 * it is not a button, the cast gives null and a button of the same name further on is not tried.
 */
#include "app/ui_utils.h"

#include "engine/ui/button.h"

namespace app {
namespace {
template <class Match>
engine::Node* seek(engine::Node* root, const Match& match) {
    // A null root counts as not found, so the button helpers need no check of their own.
    if (!root) return nullptr;
    if (match(root)) return root;
    for (auto& child : root->getChildren())
        if (engine::Node* hit = seek(child.get(), match)) return hit;
    return nullptr;
}
}  // namespace

engine::Node* UIUtils::seekNodeByName(engine::Node* root, const std::string& name) {
    return seek(root, [&](engine::Node* n) { return n->getName() == name; });
}

engine::Node* UIUtils::seekNodeByTag(engine::Node* root, int tag) {
    return seek(root, [&](engine::Node* n) { return n->getTag() == tag; });
}

engine::Button* UIUtils::initButtonClick(engine::Node* root, const std::string& name,
                                         std::function<void(engine::Node*)> clickCallback) {
    auto* button = dynamic_cast<engine::Button*>(seekNodeByName(root, name));
    if (button) button->setClickListener(std::move(clickCallback));
    return button;
}

engine::Button* UIUtils::initButtonTouch(
    engine::Node* root, const std::string& name,
    std::function<void(engine::Node*, engine::TouchPhase)> touchCallback) {
    auto* button = dynamic_cast<engine::Button*>(seekNodeByName(root, name));
    if (button) button->setTouchListener(std::move(touchCallback));
    return button;
}

}  // namespace app
