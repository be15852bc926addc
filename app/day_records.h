#pragma once
// Once-a-day rules: a calendar day kept as text "%d-%d-%d" (no leading zeros) under a caller's key.

#include <string>

namespace app {

std::string getLocationTime(const std::string& key, bool record);  // today; stores and flushes it if record
bool isSameDay(const std::string& key, bool record);  // the stored day (default "0") equals today, by text

}  // namespace app
