/*
 * Reaches the Java test host classes over JNI and turns their answers into plain C++ values. Host
 * calls go through callStatic, which needs the test VM and yields zero when the VM or the method
 * is absent. The readiness check does its own lookup, so a caller can tell an absent host from a
 * real zero.
 */
#include "tests/support/test_host.h"

#include "engine/jni/jni_utility.h"
#include "tests/support/test_jvm.h"

namespace testing_support {
namespace {
// Calls a static test-host method; the result of a missing method is the neutral value.
jvalue callStatic(const char* cls, const char* method, const char* signature, const jvalue* args = nullptr) {
    jvalue out{};
    engine::jni::StaticMethod m;
    if (!testJavaVM() || !engine::jni::findStaticMethod(m, cls, method, signature)) return out;
    std::string sig = signature;
    // The signature's last character picks the JNI call: "()I" gives 'I', while a class return
    // type ends in ';' and becomes 'L'.
    char kind = sig.back() == ';' ? 'L' : sig.back();
    if (kind == 'V') m.env->CallStaticVoidMethodA(m.cls, m.method, args);
    if (kind == 'I') out.i = m.env->CallStaticIntMethodA(m.cls, m.method, args);
    if (kind == 'L') out.l = m.env->CallStaticObjectMethodA(m.cls, m.method, args);
    // Few JNI calls are allowed while an exception is pending, so one thrown by the host is
    // cleared before going on.
    if (m.env->ExceptionCheck()) m.env->ExceptionClear();
    m.env->DeleteLocalRef(m.cls);
    return out;
}
}  // namespace

bool testHostReady() {
    engine::jni::StaticMethod m;
    if (!testJavaVM() || !engine::jni::findStaticMethod(m, "com/brisko/AppHandler", "getModuleFlag", "()I"))
        return false;
    m.env->DeleteLocalRef(m.cls);
    return true;
}

void setHostAnswers(int hallType, int adType) {
    jvalue args[2];
    args[0].i = hallType;
    args[1].i = adType;
    callStatic("com/brisko/AppHandler", "setAnswers", "(II)V", args);
    // Draining the list drops ad calls recorded before these answers were set.
    takeHostAdCalls();
}

int hostBackPresses() {
    return callStatic("com/brisko/AppHandler", "backPresses", "()I").i;
}

std::string takeHostAdCalls() {
    jvalue v = callStatic("com/brisko/AdManager", "takeCalls", "()Ljava/lang/String;");
    if (!v.l) return "";
    JNIEnv* env = engine::jni::env();
    auto text = static_cast<jstring>(v.l);
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    return out;
}

}  // namespace testing_support
