#pragma once
// How the app calls static methods of its host's classes, named by class path and method name
// ("com/brisko/AppHandler", "getModuleFlag"). The host process installs the implementation that
// reaches its classes; until it does, no call reaches a host and every caller takes its neutral
// answer.

#include <optional>

namespace engine {

class HostCalls {
  public:
    virtual ~HostCalls() = default;
    // Calls a static method without arguments or result; false when the host has no such method.
    virtual bool callVoid(const char* classPath, const char* method) = 0;
    // Calls a static method without arguments that answers an int (0 when the method failed);
    // nothing when the host has no such method.
    virtual std::optional<int> callInt(const char* classPath, const char* method) = 0;
};

// The implementation in use; it is not owned and must outlive its use. Null puts back the default,
// which reaches no host.
void setHostCalls(HostCalls* calls);
HostCalls& hostCalls();

}  // namespace engine
