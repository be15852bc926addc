#pragma once
// The runner's window: SDL and its renderer, the text engine and the renderer of the draw list,
// the input it turns into touches and keys, and the frame loop of an interactive session.

#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "desktop/frame_stats.h"
#include "desktop/options.h"
#include "desktop/render_sdl.h"
#include "desktop/render_text.h"
#include "engine/automation/driver.h"
#include "engine/automation/recorder.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"

namespace desktop {

// Set by the window's close event and by the Java host's quit call; every mode ends on it.
inline std::atomic<bool> quitRequested{false};

class Window {
  public:
    // `app` is told when the window goes to the background and back; the frame loop steps through
    // `driver` with a fixed step and tells `recorder` of every frame.
    Window(const Options& options, engine::Driver& driver, engine::InputRecorder& recorder,
           engine::AppDelegate& app)
        : o_(options), driver_(driver), recorder_(recorder), app_(app) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool startSdl();  // false with a message when there is no video
    bool open();      // the window and its SDL renderer; false with a message
    void showFirstFrame();
    int width() const { return width_; }  // the window's size as it opens
    int height() const { return height_; }

    // The text engine the app measures with; made on the launching thread, before the renderer.
    TextEngine& startText();
    // Decodes a picture ahead of its first draw: uploaded at once when the renderer exists, else
    // kept until it starts. False when it was already done.
    bool prepare(const std::string& path);
    // The drawing side, once the window and the text engine both exist; the stage is sized to the
    // window.
    void startRenderer();

    void pumpEvents(bool interactive);  // input reaches the stage only when interactive
    void present(double updateSeconds);
    engine::DriverResult screenshot(const std::string& file);
    int runLoop();  // the interactive session, until quit or the frame or time limit
    std::string statsReport() const;

    void destroy();  // the renderers, the text engine and the window
    void quitSdl();

  private:
    float defaultScale() const;
    void handle(const SDL_Event& e, bool interactive);
    void goBackground();
    void goForeground();
    void notePictureBytes();
    std::string pictureReport() const;

    static constexpr int kDesignWidth = 540, kDesignHeight = 960;

    const Options& o_;
    engine::Driver& driver_;
    engine::InputRecorder& recorder_;
    engine::AppDelegate& app_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<TextEngine> text_;
    std::unique_ptr<Renderer> renderer_;
    engine::DrawList list_;
    FrameStats stats_;
    bool sdlStarted_ = false, inBackground_ = false, touching_ = false, firstFrameShown_ = false;
    int width_ = kDesignWidth, height_ = kDesignHeight;
    // Pictures decoded while the window starts, before the renderer exists.
    std::map<std::string, Renderer::Pixels> earlyPictures_;
    // With --stats: the most decoded-picture bytes each screen's nodes used, and the most held.
    std::map<std::string, size_t> screenPictureBytes_;
    size_t peakHeldBytes_ = 0;
    const void* shownScene_ = nullptr;  // the scene of the last frame drawn
};

}  // namespace desktop
