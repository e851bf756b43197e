package com.brightquill.host.sim;

import java.util.ArrayList;
import java.util.List;

/** The simulated platforms' people: the player's own user and friends on each of the six platforms. */
public final class SimulatedUsers {
    /** The platform ids the simulation knows, with the prefix of their uids. */
    private static final String[] PREFIX = {"fb", "weibo", "renren", null, "me2day", "kaixin", "mixi"};
    private static final String[] MY_NAME = {
        "Avery Quill", "Lin Chen", "Wang Lei", null, "Min-jun Park", "Zhao Yun", "Haruto Sato"};
    private static final String[] FRIEND_NAMES = {"Blake", "Casey", "Dana", "Emery"};

    private SimulatedUsers() {
    }

    public static boolean known(int platform) {
        return platform >= 0 && platform < PREFIX.length && PREFIX[platform] != null;
    }

    /** The face address of a user: what savePicture later draws. */
    public static String faceOf(int platform, String uid) {
        return "sim://" + PREFIX[platform] + "/" + uid + ".png";
    }

    public static SimulatedUser me(int platform) {
        String uid = PREFIX[platform] + "-10001";
        return new SimulatedUser(uid, MY_NAME[platform], faceOf(platform, uid));
    }

    public static List<SimulatedUser> friends(int platform) {
        List<SimulatedUser> friends = new ArrayList<>();
        for (int i = 0; i < FRIEND_NAMES.length; i++) {
            String uid = PREFIX[platform] + "-2000" + (i + 1);
            friends.add(new SimulatedUser(uid, FRIEND_NAMES[i], faceOf(platform, uid)));
        }
        return friends;
    }

    /** The name drawn on the avatar of a face address, "" when the address is none of ours. */
    public static String nameOfFace(String address) {
        for (int platform = 0; platform < PREFIX.length; platform++) {
            if (!known(platform)) {
                continue;
            }
            if (me(platform).face.equals(address)) {
                return me(platform).name;
            }
            for (SimulatedUser friend : friends(platform)) {
                if (friend.face.equals(address)) {
                    return friend.name;
                }
            }
        }
        return "";
    }
}
