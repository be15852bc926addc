// Typed access to the parameters of one layer, with defaults and readable errors.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "color.h"

namespace paint {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    // Moves all four sides in by d: a 10 x 10 rectangle at 0, 0 inset by 2 is 6 x 6 at 2, 2. A
    // large d makes the size negative.
    Rect inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

class Params {
  public:
    // Keeps a reference, so the JSON object must outlive this one.
    explicit Params(const nlohmann::json& values) : values_(values) {}

    // The const lookup needs an existing key, hence contains() first.
    bool has(const char* key) const { return values_.contains(key) && !values_[key].is_null(); }
    double num(const char* key, double fallback) const;
    int integer(const char* key, int fallback) const;
    bool flag(const char* key, bool fallback) const;
    std::string str(const char* key, const std::string& fallback) const;
    Color color(const char* key, Color fallback) const;
    std::optional<Color> optColor(const char* key) const;
    const nlohmann::json& raw() const { return values_; }

  private:
    const nlohmann::json& values_;
};

}  // namespace paint
