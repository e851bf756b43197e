package com.brightquill;

import com.brightquill.host.HostLog;

/**
 * Activity services for hosts that register their classes through nativeInit().
 * The desktop has no activity and no app market: it logs the address it was
 * asked to open and answers that nothing was opened.
 */
public final class JniUtilities {
    private static final String TAG = "JniUtilities";

    private JniUtilities() {
    }

    /** Hands this class to the library, which keeps a global reference to it. */
    public static native void nativeInit();

    /** The running activity; the desktop host has none. */
    public static Object getActivity() {
        return null;
    }

    public static boolean viewMarketByApp(String packageName) {
        HostLog.info(TAG, "no app market on this host for " + packageName);
        return false;
    }

    public static boolean viewMarketByBrowser(String packageName) {
        HostLog.info(TAG, "no browser on this host for the market page of " + packageName);
        return false;
    }

    public static boolean viewUrl(String url) {
        HostLog.info(TAG, "no browser on this host for " + url);
        return false;
    }
}
