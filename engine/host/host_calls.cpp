#include "engine/host/host_calls.h"

#include <atomic>

namespace engine {
namespace {

class NoHost : public HostCalls {
  public:
    bool callVoid(const char*, const char*) override { return false; }
    std::optional<int> callInt(const char*, const char*) override { return std::nullopt; }
};

NoHost noHost;
// Atomic, so installing on one thread and reading on another is no data race.
std::atomic<HostCalls*> installed{nullptr};

}  // namespace

void setHostCalls(HostCalls* calls) {
    installed.store(calls);
}

HostCalls& hostCalls() {
    HostCalls* calls = installed.load();
    return calls ? *calls : noHost;
}

}  // namespace engine
