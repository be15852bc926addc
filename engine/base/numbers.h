#pragma once
// Decimal numbers read and written the same in every locale and on every standard library (some lack
// the floating-point forms of std::from_chars and std::to_chars; those hosts get the portable forms).

#include <string>

namespace engine {

// Reads a number from the start of [first, last) ("1.5", "-2e3"; no leading '+' or spaces). Returns
// the end of what was read, or first when nothing was (out untouched).
const char* readNumber(const char* first, const char* last, double& out);
const char* readNumber(const char* first, const char* last, float& out);  // the same as a float

// The shortest text that reads back as exactly v ("0.1", "1e+30", "nan", "inf").
std::string shortestText(float v);

// The same through streams in the classic locale, for standard libraries without the floating-point
// character conversions; always built, so tests hold the two forms to the same results.
namespace portable {
const char* readNumber(const char* first, const char* last, double& out);
const char* readNumber(const char* first, const char* last, float& out);
std::string shortestText(float v);
}  // namespace portable

}  // namespace engine
