#pragma once
// The page's host behind the JNI the host bridge speaks: a Java VM whose classes and static methods
// are those the page's script host offers (web/host.js), so the bridge runs unchanged in a browser.

#include <jni.h>

namespace web {

JavaVM* pageHostVM();  // the one VM of the page; hand it to engine::jni::setJavaVM

}  // namespace web
