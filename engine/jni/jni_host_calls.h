#pragma once
// The host calls through the process's Java VM (see jni_utility.h): a class path is a JNI class
// name, and a call made before the VM is ready waits for it as env() does.

#include "engine/host/host_calls.h"

namespace engine::jni {

HostCalls& hostCalls();  // hand it to engine::setHostCalls where the process gets its VM

}  // namespace engine::jni
