#pragma once
// The way to the Java host: the process's Java VM, the JNI environment of the calling thread, and
// lookup of a class's static method.

#include <jni.h>

#include <functional>
#include <future>
#include <string>
#include <vector>

namespace engine::jni {

void setJavaVM(JavaVM* vm);  // handed over by the host process; null forgets it
// A VM being created on another thread: until it is ready, env() on the calling thread waits for it
// (only where a host call needs it) instead of answering without a VM. While it waits it calls
// `meanwhile` (if set) as long as the VM is not ready and `meanwhile` says there is more to do, so
// the host can use the wait. An invalid future forgets it.
void setPendingJavaVM(std::shared_future<void> ready, std::function<bool()> meanwhile = {});
JavaVM* javaVM();  // the VM handed over, or null
// The calling thread's environment, attaching the thread when needed (it is detached again when the
// thread ends); null without a VM.
JNIEnv* env();

// What findStaticMethod fills in.
struct StaticMethod {
    JNIEnv* env = nullptr;       // the calling thread's
    jclass cls = nullptr;        // a local ref the caller deletes
    jmethodID method = nullptr;  // the static method
};

// Finds a class's static method with a signature for the calling thread. On failure clears any
// pending exception (and deletes local refs) and returns false. The caller deletes info.cls
// (DeleteLocalRef) after the call.
bool findStaticMethod(StaticMethod& info, const char* classPath, const char* method, const char* signature);

// Creates the process's single Java VM, or returns the one that already exists. Creation runs on a
// thread of its own with a large stack; the calling thread is attached afterwards. Options are
// passed as they are (e.g. "-Djava.class.path=/a.jar:/b.jar"). The VM's library is loaded on the
// first call, from where the build found it. Null, with one log line, on failure (also when the
// library cannot be loaded).
JavaVM* createJavaVM(const std::vector<std::string>& options);

}  // namespace engine::jni
