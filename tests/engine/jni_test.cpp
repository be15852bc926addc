/*
 * Checks the JNI helpers against a VM living in the test process: static method lookup on a Java
 * probe class, attaching further threads, and keeping to one VM. The fixture's tests share that VM
 * and the probe's call counter, so counts are compared with a value read first. The death tests
 * start a VM in child processes and report through the exit code.
 */
#include "engine/jni/jni_utility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/log.h"
#include "tests/support/test_jvm.h"

namespace {
namespace jni = engine::jni;

constexpr const char* kProbe = "com/brisko/test/Probe";

class JniTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the VM
    // without checking it again.
    void SetUp() override { ASSERT_NE(testJavaVM(), nullptr); }
};

TEST_F(JniTest, FoundMethodIsCalled) {
    jni::StaticMethod info;
    ASSERT_TRUE(jni::findStaticMethod(info, kProbe, "answer", "()I"));
    ASSERT_NE(info.env, nullptr);
    ASSERT_NE(info.cls, nullptr);
    ASSERT_NE(info.method, nullptr);
    EXPECT_EQ(info.env->CallStaticIntMethod(info.cls, info.method), 42);
    EXPECT_FALSE(info.env->ExceptionCheck());
    // The lookup hands its caller a local reference. This thread is not inside a Java call that
    // would free it on return.
    info.env->DeleteLocalRef(info.cls);
}

TEST_F(JniTest, FailedLookupsLeaveNoPendingException) {
    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {kProbe, "missing", "()V"},
        {kProbe, "answer", "()V"},  // right name, wrong signature
        {"com/brisko/test/Missing", "answer", "()I"},
        {"com.brisko.test.Probe", "answer", "()I"},  // dots are no class path
        {"", "answer", "()I"},
        {nullptr, "answer", "()I"},
        {kProbe, nullptr, "()I"},
        {kProbe, "answer", nullptr},
    };
    JNIEnv* env = jni::env();
    ASSERT_NE(env, nullptr);
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls ? c.cls : "(null)") + "." + (c.method ? c.method : "(null)"));
        jni::StaticMethod info;
        EXPECT_FALSE(jni::findStaticMethod(info, c.cls, c.method, c.signature));
        EXPECT_EQ(info.cls, nullptr);
        EXPECT_EQ(info.method, nullptr);
        // A failed class or method lookup raises a Java error, and most JNI calls are not allowed
        // while one is pending.
        EXPECT_FALSE(env->ExceptionCheck());
    }
}

// Calls Probe.ping and returns Probe.calls, both looked up for the calling thread.
int pingAndCount() {
    jni::StaticMethod ping, calls;
    // -1 cannot be mistaken for a count, which is never below zero.
    if (!jni::findStaticMethod(ping, kProbe, "ping", "()V")) return -1;
    ping.env->CallStaticVoidMethod(ping.cls, ping.method);
    ping.env->DeleteLocalRef(ping.cls);
    if (!jni::findStaticMethod(calls, kProbe, "calls", "()I")) return -1;
    int count = calls.env->CallStaticIntMethod(calls.cls, calls.method);
    calls.env->DeleteLocalRef(calls.cls);
    return count;
}

TEST_F(JniTest, OtherThreadsAttachAndFindMethods) {
    int before = pingAndCount();
    ASSERT_GT(before, 0);
    JNIEnv* mainEnv = jni::env();
    JNIEnv* threadEnv = nullptr;
    int inThread = 0;
    for (int round = 0; round < 2; ++round) {  // a second thread attaches afresh after the first ended
        std::thread worker([&] {
            threadEnv = jni::env();
            inThread = pingAndCount();
        });
        // The join orders the worker's writes before the reads below, so the shared variables need
        // no lock.
        worker.join();
        EXPECT_NE(threadEnv, nullptr);
        EXPECT_NE(threadEnv, mainEnv);
        // With before = 5, the first worker reads 6 and the second 7; the main thread's last ping
        // then makes 8.
        EXPECT_EQ(inThread, before + 1 + round);
    }
    EXPECT_EQ(pingAndCount(), before + 3);
}

TEST_F(JniTest, OneVMPerProcess) {
    JavaVM* vm = testJavaVM();
    EXPECT_EQ(jni::createJavaVM({}), vm);
    // Only the stored pointer is cleared; the VM runs on, and creating again below restores the
    // pointer for later tests.
    jni::setJavaVM(nullptr);
    EXPECT_EQ(jni::env(), nullptr);
    jni::StaticMethod info;
    EXPECT_FALSE(jni::findStaticMethod(info, kProbe, "answer", "()I"));
    EXPECT_EQ(jni::createJavaVM({"-Dignored=1"}), vm);  // found again through the VM registry
    EXPECT_EQ(jni::javaVM(), vm);
    EXPECT_NE(jni::env(), nullptr);
}

bool vmLibraryMapped() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libjvm") != std::string::npos;
}

// In processes of their own, since a process gets one attempt at a VM.
TEST(JniDeathTest, TheVMLibraryIsMappedOnlyOnceAVMStarts) {
    // This style runs the test binary afresh for the child, so it does not inherit a VM started by
    // earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool before = vmLibraryMapped();
            JavaVM* vm = jni::createJavaVM(testJavaVMOptions());
            std::exit(!before && vm && vmLibraryMapped() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(JniDeathTest, FailedCreationReturnsNullWithOneLogLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            engine::LogCapture log;
            JavaVM* vm = jni::createJavaVM({"-XX:+NoSuchOptionAnywhere"});
            std::exit(vm == nullptr && jni::javaVM() == nullptr && log.lines().size() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
