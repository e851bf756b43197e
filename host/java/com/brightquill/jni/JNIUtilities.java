package com.brightquill.jni;

import com.brightquill.host.CredentialStore;
import com.brightquill.host.HostSettings;
import com.brightquill.host.PreferenceFile;
import com.brightquill.host.sim.SimulatedPayment;
import com.brightquill.host.sim.SimulatedPlatform;
import java.io.IOException;
import java.security.GeneralSecurityException;

/**
 * What the native library asks of the app: the preference store, the app's
 * version and channel, the credential storage, and the sign-out and payment
 * the platform layer needs.
 *
 * A failure to open the store surfaces as an exception, which the native side
 * describes, clears and reports as a failed call.
 */
public final class JNIUtilities {
    private JNIUtilities() {
    }

    public static String getPreferencesString(String key, String defaultValue) throws IOException {
        return PreferenceFile.current().getString(key, defaultValue);
    }

    public static int getPreferencesInt32(String key, int defaultValue) throws IOException {
        return PreferenceFile.current().getInt(key, defaultValue);
    }

    public static long getPreferencesInt64(String key, long defaultValue) throws IOException {
        return PreferenceFile.current().getLong(key, defaultValue);
    }

    public static float getPreferencesFloat(String key, float defaultValue) throws IOException {
        return PreferenceFile.current().getFloat(key, defaultValue);
    }

    public static boolean getPreferencesBoolean(String key, boolean defaultValue) throws IOException {
        return PreferenceFile.current().getBoolean(key, defaultValue);
    }

    public static boolean putPreferencesString(String key, String value) throws IOException {
        return PreferenceFile.current().put(key, value);
    }

    public static boolean putPreferencesInt32(String key, int value) throws IOException {
        return PreferenceFile.current().put(key, value);
    }

    public static boolean putPreferencesInt64(String key, long value) throws IOException {
        return PreferenceFile.current().put(key, value);
    }

    public static boolean putPreferencesFloat(String key, float value) throws IOException {
        return PreferenceFile.current().put(key, value);
    }

    public static boolean putPreferencesBoolean(String key, boolean value) throws IOException {
        return PreferenceFile.current().put(key, value);
    }

    public static boolean preferencesRemove(String key) throws IOException {
        return PreferenceFile.current().remove(key);
    }

    public static boolean preferencesClear() throws IOException {
        return PreferenceFile.current().clear();
    }

    public static int getVersionCode() {
        return HostSettings.versionCode();
    }

    public static String getChannelId() {
        return HostSettings.channelId();
    }

    /** Signs out of the platform with that id; the next sign-in asks again. */
    public static void kobLogout(int platform) {
        SimulatedPlatform.shared().logout(platform);
    }

    /** Starts a payment of the pack in `order`; the answer comes through JNIUtils.handlePurchaseResponse. */
    public static void kobPurchase(String order, int playerId) {
        SimulatedPayment.purchase(order, playerId);
    }

    /** The protected form of a secret, for field 9 of "User". */
    public static String protectSecret(String plain) throws GeneralSecurityException, IOException {
        return CredentialStore.protect(plain);
    }

    /** The secret inside a protected text, null when the text is not protected; an altered text throws. */
    public static String revealSecret(String stored) throws GeneralSecurityException, IOException {
        return CredentialStore.reveal(stored);
    }
}
