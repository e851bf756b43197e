package com.brightquill.jni.jniutilities;

import com.brightquill.host.sim.SimulatedPlatform;

/**
 * The social platforms as the native library asks for them. Each method only
 * starts the work and returns; the answers come back through KobNative on a
 * thread of the platform's own. On the desktop the platform is simulated.
 */
public final class GameHelperJNIUtilities {
    private GameHelperJNIUtilities() {
    }

    public static void kobLogin(int platform) {
        SimulatedPlatform.shared().login(platform);
    }

    public static void getMyInfo(int platform) {
        SimulatedPlatform.shared().fetchMe(platform);
    }

    public static void kobGetAllFriends(int platform) {
        SimulatedPlatform.shared().fetchFriends(platform);
    }

    public static void getMyFace(int platform, String address) {
        SimulatedPlatform.shared().fetchMyFace(platform, address);
    }

    public static void getFriendsFace(int platform, String addresses) {
        SimulatedPlatform.shared().fetchFriendsFaces(platform, addresses);
    }

    public static void publish(int platform, String text1, String text2, String text3, String text4,
                               String text5) {
        SimulatedPlatform.shared().publish(platform, new String[] {text1, text2, text3, text4, text5});
    }

    public static void savePicture(String address, String path) {
        SimulatedPlatform.shared().savePicture(address, path);
    }
}
