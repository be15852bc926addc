#include "engine/base/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>
#include <system_error>

namespace engine {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define BRISKO_FLOAT_CHARCONV 1
#endif

namespace {
#ifndef BRISKO_FLOAT_CHARCONV
// Reads with the classic locale, so a decimal point is a point whatever the process's locale says.
template <class T>
const char* readClassic(const char* first, const char* last, T& out) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first))) return first;
    std::istringstream in(std::string(first, last));
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    if (in.fail()) return first;
    std::streamoff used =
        in.eof() ? static_cast<std::streamoff>(last - first) : static_cast<std::streamoff>(in.tellg());
    out = value;
    return first + used;
}
#endif
}  // namespace

const char* readNumber(const char* first, const char* last, double& out) {
#ifdef BRISKO_FLOAT_CHARCONV
    double value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc()) return first;
    out = value;
    return end;
#else
    return readClassic(first, last, out);
#endif
}

const char* readNumber(const char* first, const char* last, float& out) {
#ifdef BRISKO_FLOAT_CHARCONV
    float value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc()) return first;
    out = value;
    return end;
#else
    return readClassic(first, last, out);
#endif
}

std::string shortestText(float v) {
#ifdef BRISKO_FLOAT_CHARCONV
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
#else
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back the same; 9 always do for a float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(digits);
        out << v;
        std::string text = out.str();
        float back = 0;
        if (readNumber(text.data(), text.data() + text.size(), back) == text.data() + text.size() &&
            back == v)
            return text;
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(9);
    out << v;
    return out.str();
#endif
}

}  // namespace engine
