#pragma once
// A push button: a picture for each state (normal, pressed while held, disabled when not bright) and an
// optional caption in the system font, centred. Touch-enabled from the start; anchored at its centre.

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class Button : public Widget {
  public:
    // Pictures of the three states; an empty pressed or disabled picture shows the normal one.
    static Ptr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                              const std::string& disabled = "");
    bool init() override;  // no pictures yet; touch-enabled
    bool init(const std::string& normal, const std::string& pressed,
              const std::string& disabled);                 // as create
    const char* kind() const override { return "button"; }  // kind name for tree dumps

    // Replaces all three pictures (empty = the normal one); the content size follows the normal picture.
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled = "");
    void setNormalPicture(const std::string& picture);  // content size follows it when it exists
    void setPressedPicture(const std::string& picture) { pressed_ = picture; }    // "" = the normal one
    void setDisabledPicture(const std::string& picture) { disabled_ = picture; }  // "" = the normal one
    const std::string& getNormalPicture() const { return normal_; }               // as loaded
    std::string currentPicture() const;  // the picture of the state shown now

    void setTitle(const std::string& text) { title_ = text; }   // "" = no caption
    const std::string& getTitle() const { return title_; }      // the caption
    void setTitleFontSize(float size) { titleSize_ = size; }    // default 24
    float getTitleFontSize() const { return titleSize_; }       // caption size
    void setTitleColor(Color3B color) { titleColor_ = color; }  // default white
    Color3B getTitleColor() const { return titleColor_; }       // caption colour

    void draw(DrawList& list, const Affine& world) const override;  // the state picture, then the caption
    std::string describePicture() const override { return currentPicture(); }  // for dumps
    std::string describeText() const override { return title_; }               // for dumps
    bool hasText() const override { return !title_.empty(); }                  // with a caption

  private:
    std::string normal_, pressed_, disabled_;
    std::string title_;
    float titleSize_ = 24;
    Color3B titleColor_;
};

}  // namespace engine
