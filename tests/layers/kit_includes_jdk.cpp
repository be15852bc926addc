// Must not build: the app kit reaches the host through the engine's port, never the JDK.
#include <jni.h>
