/*
 * Splits an input into a grid byte, a pair string and touch bytes, then replays the touches
 * through the caller's callbacks. The split copies nothing, so the input buffer must outlive the
 * views.
 */
#include "fuzz/targets/dots_touches.h"

namespace fuzz {

DotsStrokes readDotsStrokes(const uint8_t* data, size_t size) {
    DotsStrokes in;
    if (size < 1) return in;
    in.grid = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t bar = rest.find('|');
    in.pairs = rest.substr(0, bar);
    in.hasTouches = bar != std::string_view::npos;
    if (in.hasTouches) in.touches = rest.substr(bar + 1);
    return in;
}

void playTouchBytes(std::string_view bytes, int cells, const TouchSink& sink) {
    auto point = [&](uint8_t b) {
        // 0xF3 gives x = 30 at y = 900; byte 37 on 25 cells gives cell 12.
        return b >= 0xF0 ? engine::Vec2{10.f * (b - 0xF0), 900} : sink.centre(b % cells);
    };
    bool down = false;
    engine::Vec2 last;
    for (char c : bytes.substr(0, kMaxTouchBytes)) {
        const auto b = static_cast<uint8_t>(c);
        if (b == 0xFF) {
            if (down) sink.ended(last);
            down = false;
        } else if (!down) {
            last = point(b);
            // An unclaimed touch leaves `down` false, so the next point begins again instead of
            // moving.
            down = sink.began(last);
        } else {
            last = point(b);
            sink.moved(last);
        }
        sink.after();
    }
    if (down) sink.ended(last);
    sink.after();
}

}  // namespace fuzz
