package com.brightquill.host;

import com.brightquill.JniUtilities;
import com.brightquill.UserPreferences;

/** Loads the native library the way the phone's activity does, then registers the classes it keeps. */
public final class NativeLibrary {
    private NativeLibrary() {
    }

    /** `path` is the library file; its load hook runs here. */
    public static void load(String path) {
        System.load(path);
        JniUtilities.nativeInit();
        UserPreferences.nativeInit();
    }
}
