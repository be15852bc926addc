#include "engine/jni/jni_utility.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/log.h"

namespace engine::jni {
namespace {
constexpr jint kVersion = JNI_VERSION_1_8;
constexpr size_t kCreationStack = 8u << 20;  // the VM wants more than a default thread stack

std::atomic<JavaVM*> theVM{nullptr};

// The VM another thread is creating, waited for by the thread that announced it.
struct Pending {
    std::shared_future<void> ready;
    std::thread::id waiter;
    std::function<bool()> meanwhile;
};
Pending& pending() {
    static Pending p;
    return p;
}

// Threads this file attached are detached when they end; the key's value is the VM they joined.
pthread_key_t detachKey;
pthread_once_t detachKeyOnce = PTHREAD_ONCE_INIT;

// Pthread runs a key's destructor on the ending thread itself, so the detach applies to the right
// thread.
void detachOnExit(void* vm) {
    static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

void makeDetachKey() {
    pthread_key_create(&detachKey, detachOnExit);
}

// A pending exception must be cleared before most other JNI calls may be made on the thread.
void clearException(JNIEnv* e) {
    if (e->ExceptionCheck()) e->ExceptionClear();
}

// With no Java frame on the thread, FindClass uses the system class loader, which sees the class path
// the VM was created with.
jclass findClass(JNIEnv* e, const char* classPath) {
    jclass cls = e->FindClass(classPath);
    if (!cls) clearException(e);
    return cls;
}

// The VM's library is opened only when a VM is first asked for, so a process that never starts one
// neither links nor maps it.
using CreateFn = jint(JNICALL*)(JavaVM**, void**, void*);
using GetCreatedFn = jint(JNICALL*)(JavaVM**, jsize, jsize*);
struct VMLibrary {
    CreateFn create = nullptr;
    GetCreatedFn getCreated = nullptr;
};

// The library's entry points, or null ones (with one log line) when it cannot be opened.
VMLibrary openVMLibrary() {
#ifdef BRISKO_JVM_LIBRARY
    void* library = dlopen(BRISKO_JVM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        log("jni: cannot load the Java VM library %s: %s", BRISKO_JVM_LIBRARY, why ? why : "unknown error");
        return {};
    }
    VMLibrary found{reinterpret_cast<CreateFn>(dlsym(library, "JNI_CreateJavaVM")),
                    reinterpret_cast<GetCreatedFn>(dlsym(library, "JNI_GetCreatedJavaVMs"))};
    if (!found.create || !found.getCreated) {
        log("jni: %s is no Java VM library", BRISKO_JVM_LIBRARY);
        return {};
    }
    return found;  // kept open for the life of the process, as a VM cannot be unloaded
#else
    log("jni: this build has no Java VM library");
    return {};
#endif
}

const VMLibrary& vmLibrary() {
    static const VMLibrary library = openVMLibrary();
    return library;
}

// Carries the request to the creating thread and the outcome back. It needs no lock because the
// caller reads it only after joining that thread.
struct Creation {
    const std::vector<std::string>* options = nullptr;
    JavaVM* vm = nullptr;
    jint result = JNI_ERR;
};

void* createOnOwnThread(void* arg) {
    auto* job = static_cast<Creation*>(arg);
    std::vector<JavaVMOption> options(job->options->size());
    for (size_t i = 0; i < options.size(); ++i) {
        options[i].optionString = const_cast<char*>((*job->options)[i].c_str());
        options[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = kVersion;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* e = nullptr;
    job->result = vmLibrary().create(&job->vm, reinterpret_cast<void**>(&e), &args);
    if (job->result == JNI_OK) job->vm->DetachCurrentThread();
    return nullptr;
}
}  // namespace

void setJavaVM(JavaVM* vm) {
    theVM.store(vm);
}

JavaVM* javaVM() {
    return theVM.load();
}

void setPendingJavaVM(std::shared_future<void> ready, std::function<bool()> meanwhile) {
    pending() = {std::move(ready), std::this_thread::get_id(), std::move(meanwhile)};
}

JNIEnv* env() {
    JavaVM* vm = theVM.load();
    // Only the thread that announced the pending VM waits here; another thread gets null at once
    // while there is no VM.
    if (!vm && pending().ready.valid() && pending().waiter == std::this_thread::get_id()) {
        Pending waiting = std::move(pending());
        // Cleared before waiting, so a call to env() from inside `meanwhile` returns null instead
        // of starting a second wait.
        pending() = {};
        auto notReady = [&] {
            return waiting.ready.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        };
        while (waiting.meanwhile && notReady() && waiting.meanwhile()) {
        }
        // Blocks once `meanwhile` has no more to do. The VM must be stored before the future
        // becomes ready, because the pointer is read again right after.
        waiting.ready.wait();
        vm = theVM.load();
    }
    if (!vm) return nullptr;
    JNIEnv* e = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&e), kVersion);
    if (rc == JNI_OK) return e;
    if (rc != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
    // Only a thread attached here gets a key value, so a thread that was already attached by
    // someone else is not detached by this code.
    pthread_once(&detachKeyOnce, makeDetachKey);
    pthread_setspecific(detachKey, vm);
    return e;
}

bool findStaticMethod(StaticMethod& info, const char* classPath, const char* method, const char* signature) {
    // Reset first, so that every failure leaves null members behind.
    info = StaticMethod{};
    if (!classPath || !method || !signature) return false;
    JNIEnv* e = env();
    if (!e) return false;
    jclass cls = findClass(e, classPath);
    if (!cls) return false;
    jmethodID id = e->GetStaticMethodID(cls, method, signature);
    if (!id) {
        clearException(e);
        e->DeleteLocalRef(cls);
        return false;
    }
    info = StaticMethod{e, cls, id};
    return true;
}

JavaVM* createJavaVM(const std::vector<std::string>& options) {
    static std::mutex creating;
    std::lock_guard<std::mutex> lock(creating);
    if (JavaVM* vm = theVM.load()) {
        env();
        return vm;
    }
    const VMLibrary& library = vmLibrary();
    if (!library.create) return nullptr;
    JavaVM* existing = nullptr;
    jsize count = 0;
    if (library.getCreated(&existing, 1, &count) == JNI_OK && count > 0 && existing) {
        setJavaVM(existing);
        env();
        return existing;
    }
    const char* current = std::setlocale(LC_ALL, nullptr);
    const std::string savedLocale = current ? current : "C";
    Creation job;
    job.options = &options;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kCreationStack);
    pthread_t thread;
    int started = pthread_create(&thread, &attr, createOnOwnThread, &job);
    pthread_attr_destroy(&attr);
    if (started != 0) {
        log("jni: cannot start a thread to create the Java VM (error %d)", started);
        return nullptr;
    }
    pthread_join(thread, nullptr);
    // The VM sets the process locale from the environment; numbers must keep reading with a point.
    std::setlocale(LC_ALL, savedLocale.c_str());
    if (job.result != JNI_OK || !job.vm) {
        log("jni: cannot create the Java VM (error %d)", static_cast<int>(job.result));
        return nullptr;
    }
    setJavaVM(job.vm);
    if (!env()) {
        log("jni: cannot attach to the Java VM");
        return nullptr;
    }
    return job.vm;
}

}  // namespace engine::jni
