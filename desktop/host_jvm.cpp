#include "desktop/host_jvm.h"

#include <jni.h>

#include <filesystem>
#include <vector>

#include "engine/base/log.h"
#include "engine/jni/jni_utility.h"

namespace desktop {
namespace {

std::function<void()>& quitHandler() {
    static std::function<void()> handler;
    return handler;
}

void JNICALL nativeQuit(JNIEnv*, jclass) {
    if (quitHandler()) quitHandler()();
}

}  // namespace

bool startJavaHost(const HostOptions& options, std::function<void()> onQuit) {
    if (!std::filesystem::is_regular_file(options.classPath))
        engine::log("host: the host classes are missing: %s", options.classPath.c_str());
    std::vector<std::string> jvmOptions = {
        "-Djava.class.path=" + options.classPath,
        "-Dbrisko.hallType=" + std::to_string(options.hallType),
        "-Dbrisko.adType=" + std::to_string(options.adType),
        "-Xrs",              // leaves the process's signals to the runner
        "-XX:+UseSerialGC",  // fewest helper threads
        "-XX:-UsePerfData",  // no shared memory file in /tmp
        // The host answers a few small calls: a small heap and no compiler keep its memory low.
        "-Xms4m",
        "-Xmx64m",
        "-Xint",
    };
    if (!engine::jni::createJavaVM(jvmOptions)) return false;
    JNIEnv* env = engine::jni::env();
    if (!env) return false;
    quitHandler() = std::move(onQuit);
    jclass cls = env->FindClass("com/brisko/AppHandler");
    if (!cls) {
        env->ExceptionClear();
        engine::log("host: com/brisko/AppHandler not found");
        return true;
    }
    JNINativeMethod methods[] = {
        {const_cast<char*>("nativeQuit"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeQuit)}};
    if (env->RegisterNatives(cls, methods, 1) != JNI_OK) {
        env->ExceptionClear();
        engine::log("host: cannot register AppHandler.nativeQuit");
    }
    env->DeleteLocalRef(cls);
    return true;
}

}  // namespace desktop
