package com.brightquill.host;

/** The host's log, in the phone log's "priority/tag: message" shape, on standard error. */
public final class HostLog {
    private HostLog() {
    }

    public static void info(String tag, String message) {
        System.err.println("I/" + tag + ": " + message);
    }

    public static void error(String tag, String message) {
        System.err.println("E/" + tag + ": " + message);
    }
}
