package com.brisko;

/** The desktop host's ads: each request is one line on standard output. */
public final class AdManager {
    private AdManager() {}

    private static void say(String what) {
        System.out.println("[host] " + what);
        System.out.flush();
    }

    public static void showInsertStatic() {
        say("interstitial");
    }

    public static void showNativeStatic() {
        say("native ad");
    }

    public static void showBannerStatic() {
        say("banner shown");
    }

    public static void closeBannerStatic() {
        say("banner closed");
    }

    public static void showVideoStatic() {
        say("video");
    }
}
