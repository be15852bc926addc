package com.brisko;

/** The desktop host's app questions and back key; answers come from the runner's command line. */
public final class AppHandler {
    private AppHandler() {}

    /** Registered by the runner: ends the run. */
    private static native void nativeQuit();

    /** The back key pressed in the hall: the desktop host closes the app. */
    public static void onPressBack() {
        System.out.println("[host] back");
        System.out.flush();
        try {
            nativeQuit();
        } catch (UnsatisfiedLinkError e) {
            System.out.println("[host] no runner to quit");
            System.out.flush();
        }
    }

    /** 2: single-game hall; anything else: all five games. */
    public static int getModuleFlag() {
        return Integer.getInteger("brisko.hallType", 0);
    }

    /** 2: the revive offer shows a native ad. */
    public static int getAdType() {
        return Integer.getInteger("brisko.adType", 0);
    }
}
