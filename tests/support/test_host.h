#pragma once
// Drives the test host classes in the test JVM: set its answers, read which calls reached it.

#include <string>

namespace testing_support {

bool testHostReady();                           // the test JVM exists and holds the host classes
void setHostAnswers(int hallType, int adType);  // what getModuleFlag and getAdType return; clears counters
int hostBackPresses();                          // onPressBack calls since setHostAnswers
std::string takeHostAdCalls();                  // ad calls since the last take, e.g. "banner,insert"

}  // namespace testing_support
