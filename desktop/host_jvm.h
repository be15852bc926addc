#pragma once
// The Java host of the desktop: the process's JVM with the desktop host classes on its class path.

#include <functional>
#include <string>

namespace desktop {

struct HostOptions {
    std::string classPath;  // the host jar
    int hallType = 0;       // what AppHandler.getModuleFlag answers
    int adType = 0;         // what AppHandler.getAdType answers
};

// Creates the JVM (once per process) and registers AppHandler.nativeQuit, which calls onQuit on the
// thread that called into Java. False, with a log line, when there is no JVM; the bridge then falls
// back to its neutral answers.
bool startJavaHost(const HostOptions& options, std::function<void()> onQuit);

}  // namespace desktop
