/*
 * Reads single layer parameters out of a JSON object with a fallback for those left out. Each
 * getter first asks has(), so a missing key and an explicit null both give the fallback, while a
 * value of the wrong type throws instead of being replaced silently. Colours are passed on to
 * parseColor.
 */
#include "params.h"

#include <stdexcept>

namespace paint {
namespace {

[[noreturn]] void wrongType(const char* key, const char* expected, const nlohmann::json& value) {
    throw std::runtime_error(std::string("parameter '") + key + "' must be " + expected + ", got " +
                             value.dump());
}

}  // namespace

double Params::num(const char* key, double fallback) const {
    if (!has(key)) return fallback;
    const auto& v = values_[key];
    if (!v.is_number()) wrongType(key, "a number", v);
    return v.get<double>();
}

int Params::integer(const char* key, int fallback) const {
    if (!has(key)) return fallback;
    const auto& v = values_[key];
    // A number written with a decimal point, such as 4.0, isn't an integer to the JSON library and
    // is refused.
    if (!v.is_number_integer()) wrongType(key, "an integer", v);
    return v.get<int>();
}

bool Params::flag(const char* key, bool fallback) const {
    if (!has(key)) return fallback;
    const auto& v = values_[key];
    if (!v.is_boolean()) wrongType(key, "true or false", v);
    return v.get<bool>();
}

std::string Params::str(const char* key, const std::string& fallback) const {
    if (!has(key)) return fallback;
    const auto& v = values_[key];
    // Whole numbers are taken as text, so a caption can be written as 7 or come from a numeric
    // "each" variable.
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (!v.is_string()) wrongType(key, "a string", v);
    return v.get<std::string>();
}

Color Params::color(const char* key, Color fallback) const {
    if (!has(key)) return fallback;
    return parseColor(values_[key]);
}

std::optional<Color> Params::optColor(const char* key) const {
    // The empty result lets a recipe treat a part, such as a panel's header, as off until it is
    // given a colour.
    if (!has(key)) return std::nullopt;
    return parseColor(values_[key]);
}

}  // namespace paint
