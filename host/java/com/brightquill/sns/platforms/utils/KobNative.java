package com.brightquill.sns.platforms.utils;

/**
 * Results of the social platforms, handed to the native library. The int is
 * the platform id. The platform (on the desktop SimulatedPlatform) calls them
 * on a thread of the operation's own, one operation's results in order.
 */
public final class KobNative {
    private KobNative() {
    }

    public static native void kobLogin(int platform);

    public static native void kobLoginError(int platform);

    /** `me` is a JSON object with "uid", "name" and "face". */
    public static native void kobGetMe(int platform, String me);

    /** One friend per call, same JSON as kobGetMe; `total` is the number of friends to expect. */
    public static native void kobGetFriends(int platform, String friend, int total);

    public static native void kobGetMeError(int platform, int code);

    public static native void kobGetFriendsError(int platform, int code);

    public static native void kobPublishError(int platform, int code);

    public static native void kobPublish(int platform);

    public static native void kobGetMyFace(int platform);

    public static native void kobGetFriendsFace(int platform);

    public static native void savePictureSucceed(String path);

    public static native void savePictureFailed(int errorCode);
}
