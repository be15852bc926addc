#include "web/host_jni.h"

#include <emscripten.h>

#include <cstdarg>
#include <deque>
#include <string>

// Asks the page's host; 0 when it lacks the class or method.
EM_JS(int, brisko_host_has, (const char* cls, const char* method, const char* signature), {
    const host = Module.briskoHost;
    if (!host) return 0;
    return host.has(UTF8ToString(cls), method ? UTF8ToString(method) : null,
                    signature ? UTF8ToString(signature) : null)
               ? 1
               : 0;
});
// Calls a static method of the page's host; its int result, 0 for a void method or a failed call.
EM_JS(int, brisko_host_call, (const char* cls, const char* method, const char* signature), {
    const host = Module.briskoHost;
    if (!host) return 0;
    try {
        return host.call(UTF8ToString(cls), UTF8ToString(method), UTF8ToString(signature)) | 0;
    } catch (e) {
        console.log("host: " + UTF8ToString(cls) + "." + UTF8ToString(method) + " failed: " + e);
        return 0;
    }
});

namespace web {
namespace {

// A class or method handed out as a JNI handle; it lives as long as the page.
struct HostClass {
    std::string path;
};
struct HostMethod {
    const HostClass* cls;
    std::string name, signature;
};

std::deque<HostClass> classes;  // deques keep handed-out addresses stable
std::deque<HostMethod> methods;
bool pendingException = false;  // a lookup failed, as a missing class or method raises on a real VM

const HostClass* classOf(jclass cls) {
    return reinterpret_cast<const HostClass*>(cls);
}

jclass JNICALL findClass(JNIEnv*, const char* path) {
    if (!path || !brisko_host_has(path, nullptr, nullptr)) {
        pendingException = true;
        return nullptr;
    }
    for (auto& c : classes)
        if (c.path == path) return reinterpret_cast<jclass>(&c);
    classes.push_back({path});
    return reinterpret_cast<jclass>(&classes.back());
}

jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* signature) {
    const HostClass* c = classOf(cls);
    if (!c || !name || !signature || !brisko_host_has(c->path.c_str(), name, signature)) {
        pendingException = true;
        return nullptr;
    }
    for (auto& m : methods)
        if (m.cls == c && m.name == name && m.signature == signature) return reinterpret_cast<jmethodID>(&m);
    methods.push_back({c, name, signature});
    return reinterpret_cast<jmethodID>(&methods.back());
}

int call(jmethodID id) {
    const auto* m = reinterpret_cast<const HostMethod*>(id);
    if (!m) return 0;
    return brisko_host_call(m->cls->path.c_str(), m->name.c_str(), m->signature.c_str());
}

jint JNICALL callStaticIntMethodV(JNIEnv*, jclass, jmethodID id, va_list) {
    return call(id);
}
void JNICALL callStaticVoidMethodV(JNIEnv*, jclass, jmethodID id, va_list) {
    call(id);
}
jboolean JNICALL exceptionCheck(JNIEnv*) {
    return pendingException ? JNI_TRUE : JNI_FALSE;
}
void JNICALL exceptionClear(JNIEnv*) {
    pendingException = false;
}
void JNICALL deleteLocalRef(JNIEnv*, jobject) {}  // handles live as long as the page

JNINativeInterface_ makeFunctions() {
    JNINativeInterface_ f{};  // what the bridge never calls stays null
    f.FindClass = findClass;
    f.GetStaticMethodID = getStaticMethodID;
    f.CallStaticIntMethodV = callStaticIntMethodV;
    f.CallStaticVoidMethodV = callStaticVoidMethodV;
    f.ExceptionCheck = exceptionCheck;
    f.ExceptionClear = exceptionClear;
    f.DeleteLocalRef = deleteLocalRef;
    return f;
}

const JNINativeInterface_ envFunctions = makeFunctions();
JNIEnv_ theEnv{&envFunctions};

jint JNICALL getEnv(JavaVM*, void** env, jint) {
    *env = &theEnv;
    return JNI_OK;
}
jint JNICALL attach(JavaVM*, void** env, void*) {
    *env = &theEnv;
    return JNI_OK;
}
jint JNICALL detach(JavaVM*) {
    return JNI_OK;
}
jint JNICALL destroy(JavaVM*) {
    return JNI_OK;
}

JNIInvokeInterface_ makeInvoke() {
    JNIInvokeInterface_ f{};
    f.GetEnv = getEnv;
    f.AttachCurrentThread = attach;
    f.AttachCurrentThreadAsDaemon = attach;
    f.DetachCurrentThread = detach;
    f.DestroyJavaVM = destroy;
    return f;
}

const JNIInvokeInterface_ invokeFunctions = makeInvoke();
JavaVM_ theVM{&invokeFunctions};

}  // namespace

JavaVM* pageHostVM() {
    return &theVM;
}

}  // namespace web
