package com.brisko;

// Test stand-in for the host's ads: records which ad calls arrived, in order.
public class AdManager {
    static StringBuilder calls = new StringBuilder();

    static void note(String what) {
        if (calls.length() > 0) calls.append(',');
        calls.append(what);
    }
    public static void showInsertStatic() { note("insert"); }
    public static void showNativeStatic() { note("native"); }
    public static void showBannerStatic() { note("banner"); }
    public static void closeBannerStatic() { note("closeBanner"); }
    public static void showVideoStatic() { note("video"); }

    public static String takeCalls() {
        String s = calls.toString();
        calls.setLength(0);
        return s;
    }
}
