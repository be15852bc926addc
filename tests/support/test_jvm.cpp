#include "tests/support/test_jvm.h"

#include "engine/jni/jni_host_calls.h"
#include "engine/jni/jni_utility.h"

std::vector<std::string> testJavaVMOptions() {
    return {
        std::string("-Djava.class.path=") + BRISKO_TEST_CLASSPATH,
        "-Xrs",              // leaves the process's signals to the test runner
        "-XX:+UseSerialGC",  // fewest helper threads
        "-XX:-UsePerfData",  // no shared memory file in /tmp
    };
}

JavaVM* testJavaVM() {
    static JavaVM* vm = engine::jni::createJavaVM(testJavaVMOptions());
    if (vm) {  // a test may have cleared either
        engine::jni::setJavaVM(vm);
        engine::setHostCalls(&engine::jni::hostCalls());
    }
    return vm;
}
