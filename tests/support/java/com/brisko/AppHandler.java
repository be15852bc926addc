package com.brisko;

// Test stand-in for the host's app questions: answers are set by the test, calls are counted.
public class AppHandler {
    static int hallType = 0;
    static int adType = 0;
    static int backPresses = 0;

    public static void onPressBack() { backPresses++; }
    public static int getModuleFlag() { return hallType; }
    public static int getAdType() { return adType; }

    public static void setAnswers(int hall, int ad) { hallType = hall; adType = ad; backPresses = 0; }
    public static int backPresses() { return backPresses; }
}
