/*
 * Each call looks its method up afresh, runs it in the calling thread's environment, then clears
 * any exception before releasing the class reference.
 */
#include "engine/jni/jni_host_calls.h"

#include "engine/jni/jni_utility.h"

namespace engine::jni {
namespace {

class JavaHostCalls : public HostCalls {
  public:
    bool callVoid(const char* classPath, const char* method) override {
        StaticMethod info;
        if (!findStaticMethod(info, classPath, method, "()V")) return false;
        info.env->CallStaticVoidMethod(info.cls, info.method);
        clearPending(info.env);  // so the next JNI call starts clean
        // A native thread with no Java frame never returns to Java, so undeleted local refs would
        // pile up.
        info.env->DeleteLocalRef(info.cls);
        return true;
    }

    std::optional<int> callInt(const char* classPath, const char* method) override {
        StaticMethod info;
        if (!findStaticMethod(info, classPath, method, "()I")) return std::nullopt;
        int result = info.env->CallStaticIntMethod(info.cls, info.method);
        // A call that threw leaves result undefined, so it is replaced.
        if (clearPending(info.env)) result = 0;
        info.env->DeleteLocalRef(info.cls);
        return result;
    }

  private:
    // Clears anything the host method threw; true when it threw.
    static bool clearPending(JNIEnv* env) {
        if (!env->ExceptionCheck()) return false;
        env->ExceptionClear();
        return true;
    }
};

}  // namespace

HostCalls& hostCalls() {
    // Static because setHostCalls keeps only the address.
    static JavaHostCalls calls;
    return calls;
}

}  // namespace engine::jni
