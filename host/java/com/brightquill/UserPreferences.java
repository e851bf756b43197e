package com.brightquill;

import com.brightquill.host.PreferenceFile;
import java.io.IOException;

/**
 * The preference store as seen by hosts that register their classes with the
 * library through nativeInit(). Same store as com.brightquill.jni.JNIUtilities.
 */
public final class UserPreferences {
    private UserPreferences() {
    }

    /** Hands this class to the library, which keeps a global reference to it. */
    public static native void nativeInit();

    public static String getString(String key, String defaultValue) throws IOException {
        return PreferenceFile.current().getString(key, defaultValue);
    }

    public static int getInt32(String key, int defaultValue) throws IOException {
        return PreferenceFile.current().getInt(key, defaultValue);
    }

    public static long getInt64(String key, long defaultValue) throws IOException {
        return PreferenceFile.current().getLong(key, defaultValue);
    }

    public static float getFloat(String key, float defaultValue) throws IOException {
        return PreferenceFile.current().getFloat(key, defaultValue);
    }

    public static boolean getBoolean(String key, boolean defaultValue) throws IOException {
        return PreferenceFile.current().getBoolean(key, defaultValue);
    }

    public static boolean putString(String key, String value) throws IOException {
        return PreferenceFile.current().put(key, value);
    }

    public static boolean putInt32(String key, int value) throws IOException {
        return PreferenceFile.current().put(key, value);
    }

    public static boolean putInt64(String key, long value) throws IOException {
        return PreferenceFile.current().put(key, value);
    }

    public static boolean putFloat(String key, float value) throws IOException {
        return PreferenceFile.current().put(key, value);
    }

    public static boolean putBoolean(String key, boolean value) throws IOException {
        return PreferenceFile.current().put(key, value);
    }

    public static boolean remove(String key) throws IOException {
        return PreferenceFile.current().remove(key);
    }

    public static boolean clear() throws IOException {
        return PreferenceFile.current().clear();
    }
}
