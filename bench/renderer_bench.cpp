// The desktop renderer against raw SDL_RenderGeometry calls for the same quads, on SDL's software
// renderer with a headless video driver. The raw side has its textures and vertices ready, so the
// ratio is what the renderer's own work (lookups, transforms, state) adds to the drawing itself.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "desktop/render_sdl.h"
#include "desktop/render_text.h"
#include "engine/files/files.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"

namespace {

// The same two numbers serve as window size and as the view size given to the renderer, so
// RawQuads can take draw-list units as pixels without scaling.
constexpr int kWidth = 540, kHeight = 960;
constexpr double kMaxRatio = 1.2;
constexpr int kSmallQuads = 400;
// Two triangles sharing the diagonal from corner 0 to corner 2; this fits only the corner order
// that prepare uses.
constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};

// Raw SDL state for drawing prepared quads: own textures, vertices in pixels.
class RawQuads {
  public:
    // Resolves textures and transforms here so that draw is left with SDL calls alone. Quads keep
    // the order of the list, which decides what covers what where they overlap.
    RawQuads(SDL_Renderer* renderer, const engine::DrawList& quads) : renderer_(renderer) {
        for (const auto& c : quads.commands()) prepare(c);
    }
    // An entry whose picture failed to load holds a null texture. The renderer must still exist
    // here, which holds because drawRaw keeps this object local while the fixture lives until the
    // end.
    ~RawQuads() {
        for (auto& [path, t] : textures_)
            if (t.texture) SDL_DestroyTexture(t.texture);
    }
    void draw() const {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Quad& q : quads_) SDL_RenderGeometry(renderer_, q.texture, q.v, 4, kIndices, 6);
    }
    size_t size() const { return quads_.size(); }

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    struct Quad {
        SDL_Texture* texture;
        SDL_Vertex v[4];
    };

    // Loads a picture on first use. A failed load stays in the map as an entry with a null
    // texture, so the same path is not tried again. The returned reference stays valid because map
    // entries do not move.
    const Texture& texture(const std::string& path) {
        auto [it, added] = textures_.try_emplace(path);
        if (!added) return it->second;
        Texture& t = it->second;
        int channels = 0;
        std::string file = engine::Files::instance().fullPath(path);
        // Asking for 4 channels makes the pixels RGBA whatever the picture holds, which the
        // texture format and the pitch of t.w * 4 below depend on.
        unsigned char* pixels = file.empty() ? nullptr : stbi_load(file.c_str(), &t.w, &t.h, &channels, 4);
        if (!pixels) return t;
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.w, t.h);
        SDL_UpdateTexture(t.texture, nullptr, pixels, t.w * 4);
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
        stbi_image_free(pixels);
        return t;
    }

    // Other command kinds, empty sizes and quads whose picture cannot be loaded are dropped, so
    // size() can be smaller than the list.
    void prepare(const engine::DrawCommand& c) {
        if (c.kind != engine::DrawCommand::Kind::Quad || c.size.width <= 0 || c.size.height <= 0) return;
        Quad q{nullptr, {}};
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (!c.picture.empty()) {
            const Texture& t = texture(c.picture);
            if (!t.texture) return;
            q.texture = t.texture;
            // An empty source means the whole picture. Otherwise pixels become fractions: x from
            // 32 to 64 in a picture 128 wide gives u from 0.25 to 0.5.
            if (c.source.size.width > 0 && c.source.size.height > 0) {
                u0 = c.source.minX() / t.w, u1 = c.source.maxX() / t.w;
                v0 = c.source.minY() / t.h, v1 = c.source.maxY() / t.h;
            }
        }
        float w = c.size.width, h = c.size.height;
        const engine::Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        // Corners start at the bottom left with y pointing up, while texture rows count downwards,
        // so the two bottom corners take v1.
        const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        for (int i = 0; i < 4; ++i) {
            engine::Vec2 p = c.transform.apply(corners[i]);
            // SDL's y axis points down, hence the flip: a point at y 10 lands on 950.
            q.v[i] = {{p.x, kHeight - p.y}, {c.color.r, c.color.g, c.color.b, c.color.a}, uv[i]};
        }
        quads_.push_back(q);
    }

    SDL_Renderer* renderer_;
    std::map<std::string, Texture> textures_;
    std::vector<Quad> quads_;
};

// SDL with the software renderer on a hidden window, plus the hall's draw lists.
struct Fixture {
    bench::App app;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<desktop::TextEngine> text;
    std::unique_ptr<desktop::Renderer> ours;
    engine::DrawList hallQuads, smallQuads;
    std::string error;

    // A failed step leaves its reason in error and the later members null; drawOurs and drawRaw
    // then skip their benchmark with that text.
    Fixture() {
        // Must come before SDL_Init, which picks the driver. A driver already chosen in the
        // environment is kept.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!renderer) {
            error = SDL_GetError();
            return;
        }
        text = std::make_unique<desktop::TextEngine>();
        ours = std::make_unique<desktop::Renderer>(renderer, *text);
        if (!app.app->launch()) {
            error = "the hall did not launch";
            return;
        }
        app.app->driver().advance(1);
        engine::DrawList hall;
        engine::Stage::instance().buildDrawList(hall);
        std::string picture;
        for (const auto& c : hall.commands()) {
            if (c.kind != engine::DrawCommand::Kind::Quad) continue;
            hallQuads.add(c);
            // Takes the first picture on a quad narrower than the window, which passes over
            // full-width backgrounds.
            if (picture.empty() && !c.picture.empty() && c.size.width < kWidth) picture = c.picture;
        }
        // Many small quads of one picture, turned and tinted, as a busy play field.
        for (int i = 0; i < kSmallQuads; ++i) {
            engine::DrawCommand c;
            c.picture = picture;
            c.size = {32, 32};
            float angle = static_cast<float>(i) * 0.1f;
            // A grid of 16 columns and 25 rows. Quad 37 is in column 5 of row 2, so x is 5 * 33 +
            // 10 = 175 and y is 2 * 37 + 10 = 84.
            float x = static_cast<float>(i % 16) * 33 + 10, y = static_cast<float>(i / 16) * 37 + 10;
            c.transform = {std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle), x, y};
            // Green wraps at 256, so quad 37 gets 259 - 256 = 3. Alpha runs from 128 to 255, which
            // keeps blending at work.
            c.color = {255, static_cast<uint8_t>(i * 7), 200, static_cast<uint8_t>(128 + i % 128)};
            smallQuads.add(c);
        }
    }
    // Users go before what they use: our renderer holds the SDL renderer and the text engine, and
    // SDL_Quit comes last.
    ~Fixture() {
        ours.reset();
        text.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Built on the first call and shared by the four benchmarks, so the launch is paid once. The atEnd
// hook deletes it.
Fixture& fixture() {
    static Fixture* f = [] {
        auto* made = new Fixture;
        bench::atEnd([made] { delete made; });
        return made;
    }();
    return *f;
}

// The first draw and flush stay outside the loop, so loading textures is not timed.
void drawOurs(benchmark::State& state, const engine::DrawList& list) {
    Fixture& f = fixture();
    if (!f.error.empty()) return state.SkipWithError(f.error.c_str());
    f.ours->draw(list, {kWidth, kHeight}, kWidth, kHeight);  // loads the textures
    SDL_RenderFlush(f.renderer);
    for (auto _ : state) {
        f.ours->draw(list, {kWidth, kHeight}, kWidth, kHeight);
        SDL_RenderFlush(f.renderer);  // the software renderer batches until flushed
    }
    state.counters["quads"] = static_cast<double>(list.size());
}

void drawRaw(benchmark::State& state, const engine::DrawList& list) {
    Fixture& f = fixture();
    if (!f.error.empty()) return state.SkipWithError(f.error.c_str());
    RawQuads raw(f.renderer, list);
    for (auto _ : state) {
        raw.draw();
        SDL_RenderFlush(f.renderer);
    }
    // Counts the quads really prepared, while drawOurs reports the length of its list; the ratio
    // compares equal work only when the two agree.
    state.counters["quads"] = static_cast<double>(raw.size());
}

void BM_RendererHall(benchmark::State& state) {
    drawOurs(state, fixture().hallQuads);
}
void BM_RawHall(benchmark::State& state) {
    drawRaw(state, fixture().hallQuads);
}
void BM_RendererSmallQuads(benchmark::State& state) {
    drawOurs(state, fixture().smallQuads);
}
void BM_RawSmallQuads(benchmark::State& state) {
    drawRaw(state, fixture().smallQuads);
}
BENCHMARK(BM_RendererHall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawHall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RendererSmallQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSmallQuads)->Unit(benchmark::kMicrosecond);

// The comma expression runs both ratio calls during static initialisation and leaves true as the
// value. The strings have to match the benchmark function names above.
const bool kTargets =
    (bench::ratio("BM_RendererHall", "BM_RawHall", kMaxRatio, "renderer, hall quads"),
     bench::ratio("BM_RendererSmallQuads", "BM_RawSmallQuads", kMaxRatio, "renderer, 400 small quads"), true);

}  // namespace
