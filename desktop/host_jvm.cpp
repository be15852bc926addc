/*
 * Brings up the Java VM on a thread of its own and sends the app's host calls to it.
 * BackgroundJavaHost::start installs the host calls first, then runs startJavaHost on the thread;
 * a shared future tells the thread that called callsWaitHere when that work has ended. A quit from
 * Java comes back through one process-wide handler. stop joins the thread and takes the host calls
 * away again.
 */
#include "desktop/host_jvm.h"

#include <jni.h>

#include <filesystem>
#include <vector>

#include "engine/base/log.h"
#include "engine/host/host_calls.h"
#include "engine/jni/jni_host_calls.h"
#include "engine/jni/jni_utility.h"

namespace desktop {
namespace {

// A static, because nativeQuit is handed no object through which it could find its handler.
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
    // Stored before nativeQuit is registered, so Java cannot reach the native method while the
    // handler is still empty.
    quitHandler() = std::move(onQuit);
    jclass cls = env->FindClass("com/brisko/AppHandler");
    if (!cls) {
        // A failed FindClass leaves a Java exception pending, and few JNI calls are allowed until
        // it is cleared. The VM itself runs, so the result is still true.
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

void BackgroundJavaHost::start(const HostOptions& options, std::function<void()> onQuit) {
    engine::setHostCalls(&engine::jni::hostCalls());  // calls made meanwhile wait for the VM
    std::promise<void> ready;
    ready_ = ready.get_future().share();
    thread_ = std::thread([options, onQuit = std::move(onQuit), ready = std::move(ready)]() mutable {
        if (!startJavaHost(options, std::move(onQuit))) engine::log("host: running without the Java host");
        // Set after a failure too; otherwise a host call waiting on the future would never be
        // released.
        ready.set_value();
    });
}

void BackgroundJavaHost::callsWaitHere(std::function<bool()> meanwhile) {
    if (!ready_.valid()) return;
    engine::jni::setPendingJavaVM(ready_, std::move(meanwhile));
}

// The destructor calls this again after an explicit stop: the thread is then no longer joinable,
// and the same empty state is set twice.
void BackgroundJavaHost::stop() {
    if (thread_.joinable()) thread_.join();
    engine::jni::setPendingJavaVM({});
    engine::setHostCalls(nullptr);
}

}  // namespace desktop
