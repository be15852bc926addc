#pragma once
// The test binary's Java VM, made on first use with every test jar on its class path; the host calls
// go through it once it exists.

#include <jni.h>

#include <string>
#include <vector>

// Null (with a log line) when no VM can be made in this process.
JavaVM* testJavaVM();

// The options the VM is made with: the class path plus what keeps it quiet beside the sanitizers.
std::vector<std::string> testJavaVMOptions();
