/*
 * Turns each request into a static call on one of two host classes, through one helper for calls
 * without a result and one for calls returning an int. Both log a failed call and carry on, so
 * callers need no error handling, but they cannot tell a missing method from a real answer of 0.
 */
#include "app/host_bridge.h"

#include "engine/base/log.h"
#include "engine/host/host_calls.h"

namespace app {
namespace {
constexpr const char* kAppHandler = "com/brisko/AppHandler";
constexpr const char* kAdManager = "com/brisko/AdManager";
}  // namespace

void call_java(const char* classPath, const char* method) {
    if (!engine::hostCalls().callVoid(classPath, method))
        engine::log("call_java can not call function:%s", method);
}

int call_java_return_int(const char* classPath, const char* method) {
    std::optional<int> answer = engine::hostCalls().callInt(classPath, method);
    if (!answer) {
        engine::log("call_java_return_int can not call function:%s", method);
        // For xGetHallType this 0 means the hall with all five games.
        return 0;
    }
    return *answer;
}

void xPressBack() {
    call_java(kAppHandler, "onPressBack");
}
int xGetHallType() {
    return call_java_return_int(kAppHandler, "getModuleFlag");
}
int getAdType() {
    return call_java_return_int(kAppHandler, "getAdType");
}
void xGetInsert(int) {
    call_java(kAdManager, "showInsertStatic");
}
void xGetNative() {
    call_java(kAdManager, "showNativeStatic");
}
void xGetBanner() {
    call_java(kAdManager, "showBannerStatic");
}
void xCloseBanner() {
    call_java(kAdManager, "closeBannerStatic");
}
void showVideoStatic() {
    call_java(kAdManager, "showVideoStatic");
}

}  // namespace app
