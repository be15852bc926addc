/*
 * Calls static methods of two host classes through JNI. The named functions choose a class and
 * method and pass them to call_java or call_java_return_int, which look the method up, call it,
 * clear a thrown exception and release the class reference. No failure reaches the caller: a void
 * call is dropped and an int call gives 0.
 */
#include "app/host_bridge.h"

#include "engine/base/log.h"
#include "engine/jni/jni_utility.h"

namespace app {
namespace {
// JNI class names use slashes instead of dots.
constexpr const char* kAppHandler = "com/brisko/AppHandler";
constexpr const char* kAdManager = "com/brisko/AdManager";

// Clears anything the host method threw, so the next JNI call starts clean.
void clearPending(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}
}  // namespace

void call_java(const char* classPath, const char* method) {
    engine::jni::StaticMethod info;
    if (!engine::jni::findStaticMethod(info, classPath, method, "()V")) {
        engine::log("call_java can not call function:%s", method);
        return;
    }
    info.env->CallStaticVoidMethod(info.cls, info.method);
    clearPending(info.env);
    // A local reference otherwise lives until native code returns to Java, so repeated calls could
    // fill the reference table.
    info.env->DeleteLocalRef(info.cls);
}

int call_java_return_int(const char* classPath, const char* method) {
    engine::jni::StaticMethod info;
    if (!engine::jni::findStaticMethod(info, classPath, method, "()I")) {
        engine::log("call_java_return_int can not call function:%s", method);
        return 0;
    }
    int result = info.env->CallStaticIntMethod(info.cls, info.method);
    // After a throw the returned value means nothing, so it is replaced by the same 0 that a
    // missing method gives.
    if (info.env->ExceptionCheck()) {
        info.env->ExceptionClear();
        result = 0;
    }
    info.env->DeleteLocalRef(info.cls);
    return result;
}

void xPressBack() {
    call_java(kAppHandler, "onPressBack");
}
int xGetHallType() {
    // The 0 of a failed call is not 2, so the hall then shows all five games.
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
