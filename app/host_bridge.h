#pragma once
// The one way to the host: free functions that each call a static method of a host class through the
// host calls the process installed (engine/host/host_calls.h).
// A host without the class or method is skipped with a log line and a neutral result.

namespace app {

void call_java(const char* classPath, const char* method);            // "()V"
int call_java_return_int(const char* classPath, const char* method);  // "()I"; 0 when missing

void xPressBack();     // the back key pressed in the hall; the host decides what happens
int xGetHallType();    // 2: single-game hall; anything else: all five games
int getAdType();       // 2: the revive offer shows a native ad and its free revive needs no video
void xGetInsert(int);  // an interstitial ad; the argument is not passed on
void xGetNative();     // a native ad
void xGetBanner();     // the banner, until xCloseBanner
void xCloseBanner();
void showVideoStatic();  // a rewarded video; callers grant the reward at once

}  // namespace app
