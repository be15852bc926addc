#include "engine/base/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <system_error>

namespace engine {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define BRISKO_FLOAT_CHARCONV 1
#endif

namespace portable {
namespace {
// The end of the longest decimal number at the start of [first, last): an optional '-', digits with
// an optional point, and an exponent only when digits follow it; first when there is none.
const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* digits = p;
    while (p != last && std::isdigit(static_cast<unsigned char>(*p))) ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && std::isdigit(static_cast<unsigned char>(*p))) ++p;
        any = any || p != fraction;
    }
    if (!any) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* exponent = e;
        while (e != last && std::isdigit(static_cast<unsigned char>(*e))) ++e;
        if (e != exponent) p = e;
    }
    return p;
}

// Reads the decimal prefix with the classic locale, so a point is a point whatever the process's
// locale says.
template <class T>
const char* readClassic(const char* first, const char* last, T& out) {
    const char* end = numberEnd(first, last);
    if (end == first) return first;
    std::istringstream in(std::string(first, end));
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    if (in.fail()) return first;
    out = value;
    return end;
}

std::string classicText(float v, int digits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(digits);
    out << v;
    return out.str();
}
}  // namespace

const char* readNumber(const char* first, const char* last, double& out) {
    return readClassic(first, last, out);
}

const char* readNumber(const char* first, const char* last, float& out) {
    return readClassic(first, last, out);
}

std::string shortestText(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back the same; 9 always do for a float.
    for (int digits = 1; digits < 9; ++digits) {
        std::string text = classicText(v, digits);
        float back = 0;
        if (readNumber(text.data(), text.data() + text.size(), back) == text.data() + text.size() &&
            back == v)
            return text;
    }
    return classicText(v, 9);
}
}  // namespace portable

namespace {
template <class T>
const char* readStandard(const char* first, const char* last, T& out) {
#ifdef BRISKO_FLOAT_CHARCONV
    T value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc()) return first;
    out = value;
    return end;
#else
    return portable::readNumber(first, last, out);
#endif
}
}  // namespace

const char* readNumber(const char* first, const char* last, double& out) {
    return readStandard(first, last, out);
}

const char* readNumber(const char* first, const char* last, float& out) {
    return readStandard(first, last, out);
}

std::string shortestText(float v) {
#ifdef BRISKO_FLOAT_CHARCONV
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
#else
    return portable::shortestText(v);
#endif
}

}  // namespace engine
