#pragma once
// The way to the Java host: the process's Java VM, the JNI environment of the calling thread, and
// lookup of a class's static method.

#include <jni.h>

#include <string>
#include <vector>

namespace engine::jni {

void setJavaVM(JavaVM* vm);  // handed over by the host process; null forgets it
JavaVM* javaVM();
// The calling thread's environment, attaching the thread when needed (it is detached again when the
// thread ends); null without a VM.
JNIEnv* env();

struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    jmethodID method = nullptr;
};

// Finds a class's static method with a signature for the calling thread. On failure clears any
// pending exception (and deletes local refs) and returns false. The caller deletes info.cls
// (DeleteLocalRef) after the call.
bool findStaticMethod(StaticMethod& info, const char* classPath, const char* method, const char* signature);

// Creates the process's single Java VM, or returns the one that already exists. Creation runs on a
// thread of its own with a large stack; the calling thread is attached afterwards. Options are
// passed as they are (e.g. "-Djava.class.path=/a.jar:/b.jar"). Null, with one log line, on failure.
JavaVM* createJavaVM(const std::vector<std::string>& options);

}  // namespace engine::jni
