package com.brisko.test;

// Static methods the native tests look up and call through JNI.
public final class Probe {
    private static int calls = 0;

    private Probe() {}

    public static int answer() {
        return 42;
    }

    public static synchronized void ping() {
        calls++;
    }

    public static synchronized int calls() {
        return calls;
    }
}
