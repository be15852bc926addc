/*
 * Turns manifest values into colours with channels from 0 to 1 and passes them on to cairo. Text
 * goes through parseName, which splits off the alpha suffix and resolves a palette name to hex
 * text, so parseHex reads both forms; arrays are read by parseColor itself. darker and lighter are
 * both a mix that keeps alpha, and toJson leads back to bytes, so a computed colour can be put
 * into a layer's parameters again.
 */
#include "color.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace paint {
namespace {

// The app's palette: bright, warm and a little soft.
const std::map<std::string, std::string>& palette() {
    static const std::map<std::string, std::string> colours = {
        {"white", "#ffffff"}, {"black", "#000000"},  {"ink", "#2b3566"},    {"navy", "#23306b"},
        {"cream", "#fff7e8"}, {"paper", "#fffdf7"},  {"pink", "#ff6f9c"},   {"rose", "#ff9ebd"},
        {"red", "#ff5a5f"},   {"orange", "#ff9b3d"}, {"yellow", "#ffd84a"}, {"gold", "#ffc233"},
        {"green", "#5ccb6e"}, {"mint", "#86e3b8"},   {"teal", "#2ec4b6"},   {"sky", "#6fcbff"},
        {"blue", "#3f8cff"},  {"tile", "#2e58a7"},   {"purple", "#9a6cff"}, {"lilac", "#cbb5ff"},
        {"grey", "#a6a6a6"},  {"silver", "#d9dde8"}, {"brown", "#8a5a3c"},
    };
    return colours;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Negative can't be a digit's value, so parseHex tests both halves of a pair for it.
    return -1;
}

Color parseHex(const std::string& text) {
    std::string digits = text.substr(1);
    // The short form doubles each digit: "#f80" is read as "ff8800", which gives 255, 136, 0.
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() != 6 && digits.size() != 8) throw std::runtime_error("bad colour '" + text + "'");
    // Alpha starts at 255, so text without a fourth pair of digits is opaque.
    double parts[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < digits.size() / 2; ++i) {
        int hi = hexDigit(digits[2 * i]), lo = hexDigit(digits[2 * i + 1]);
        if (hi < 0 || lo < 0) throw std::runtime_error("bad colour '" + text + "'");
        parts[i] = hi * 16 + lo;
    }
    return {parts[0] / 255, parts[1] / 255, parts[2] / 255, parts[3] / 255};
}

Color parseName(const std::string& text) {
    std::string name = text;
    // Negative stands for "no suffix given", which keeps 0 usable as a real, fully transparent
    // alpha.
    double alpha = -1;
    if (auto at = text.find('@'); at != std::string::npos) {
        name = text.substr(0, at);
        try {
            alpha = std::stod(text.substr(at + 1));
        } catch (const std::exception&) {
            throw std::runtime_error("bad colour alpha in '" + text + "'");
        }
    }
    Color c;
    if (!name.empty() && name[0] == '#') {
        c = parseHex(name);
    } else {
        auto it = palette().find(name);
        if (it == palette().end()) throw std::runtime_error("unknown colour '" + name + "'");
        c = parseHex(it->second);
    }
    if (alpha >= 0) c.a = std::clamp(alpha, 0.0, 1.0);
    return c;
}

}  // namespace

Color parseColor(const nlohmann::json& value) {
    if (value.is_string()) return parseName(value.get<std::string>());
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        double parts[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < value.size(); ++i) parts[i] = value[i].get<double>();
        return {parts[0] / 255, parts[1] / 255, parts[2] / 255, parts[3] / 255};
    }
    throw std::runtime_error("bad colour " + value.dump());
}

nlohmann::json toJson(Color c) {
    // Clamped before rounding, because neither array values nor mix are held to 0..1; 0.5 becomes
    // 128.
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color darker(Color c, double amount) {
    // The target carries c's own alpha, so just the colour moves: an amount of 0.25 leaves 75
    // percent of each channel.
    return mix(c, {0, 0, 0, c.a}, amount);
}
Color lighter(Color c, double amount) {
    return mix(c, {1, 1, 1, c.a}, amount);
}
Color withAlpha(Color c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}

void setSource(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void addStop(cairo_pattern_t* pattern, double offset, Color c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}

}  // namespace paint
