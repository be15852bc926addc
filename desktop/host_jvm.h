#pragma once
// The Java host of the desktop: the process's JVM with the desktop host classes on its class path.

#include <functional>
#include <future>
#include <string>
#include <thread>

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

// The Java VM takes longer to start than everything else before the first frame: it starts on a
// thread of its own, and the first host call waits for it.
class BackgroundJavaHost {
  public:
    BackgroundJavaHost() = default;
    ~BackgroundJavaHost() { stop(); }
    BackgroundJavaHost(const BackgroundJavaHost&) = delete;
    BackgroundJavaHost& operator=(const BackgroundJavaHost&) = delete;

    // Starts the host and sends the app's host calls to it.
    void start(const HostOptions& options, std::function<void()> onQuit);
    // The first host call made on the calling thread waits for the VM, calling `meanwhile` while it
    // is not ready and `meanwhile` says there is more to do. Nothing when no host was started.
    void callsWaitHere(std::function<bool()> meanwhile);
    // Waits for the start to end; the host calls reach no host again.
    void stop();

  private:
    std::thread thread_;
    std::shared_future<void> ready_;  // set when the host has started or failed to
};

}  // namespace desktop
