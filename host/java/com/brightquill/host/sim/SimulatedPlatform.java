package com.brightquill.host.sim;

import com.brightquill.host.HostLog;
import com.brightquill.sns.platforms.utils.KobNative;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import javax.imageio.ImageIO;

/**
 * A social platform as the game meets a real one: every operation answers
 * later, on a thread of its own, its callbacks in order on that thread. The
 * player signs in per platform and stays signed in until logout; friends
 * arrive one call each. How each operation ends is set by SimulatedBehaviour.
 */
public final class SimulatedPlatform {
    private static final String TAG = "SimulatedPlatform";
    private static final SimulatedPlatform SHARED = new SimulatedPlatform();
    /** The pause between two friends: a real platform pages its friend list. */
    private static final long FRIEND_PAUSE_MS = 5;

    private final Object lock = new Object();
    private final Set<Integer> signedIn = new HashSet<>();  // guarded by lock
    private String[] lastPublished;                         // guarded by lock

    private SimulatedPlatform() {
    }

    public static SimulatedPlatform shared() {
        return SHARED;
    }

    /** The test control: see SimulatedBehaviour for the text. */
    public static void setBehaviour(String text) {
        SimulatedBehaviour.set(text);
    }

    /** The five texts of the last publish that succeeded, joined by newlines; "" before any. */
    public static String lastPublished() {
        synchronized (SHARED.lock) {
            return SHARED.lastPublished == null ? "" : String.join("\n", SHARED.lastPublished);
        }
    }

    public boolean isSignedIn(int platform) {
        synchronized (lock) {
            return signedIn.contains(platform);
        }
    }

    public void login(int platform) {
        answer("login", () -> {
            String outcome = SimulatedBehaviour.of("login");
            if (outcome.equals("never")) {
                return;  // the player left the platform's sign-in page open
            }
            if (!SimulatedUsers.known(platform) || !outcome.equals(SimulatedBehaviour.OK)) {
                HostLog.info(TAG, "sign-in to platform " + platform + ": " + outcome);
                KobNative.kobLoginError(platform);
                return;
            }
            synchronized (lock) {
                signedIn.add(platform);
            }
            KobNative.kobLogin(platform);
            // A platform's sign-in goes on to fetch the user who signed in.
            reportMe(platform);
        });
    }

    public void logout(int platform) {
        synchronized (lock) {
            signedIn.remove(platform);
        }
    }

    public void fetchMe(int platform) {
        answer("me", () -> reportMe(platform));
    }

    private void reportMe(int platform) {
        if (!isSignedIn(platform)) {
            KobNative.kobGetMeError(platform, 0);
            return;
        }
        switch (SimulatedBehaviour.of("me")) {
            case "fail":
                KobNative.kobGetMeError(platform, 1);
                break;
            case "hostile":
                KobNative.kobGetMe(platform, "<html>Service unavailable</html>");
                break;
            default:
                KobNative.kobGetMe(platform, SimulatedUsers.me(platform).toJson());
        }
    }

    public void fetchFriends(int platform) {
        answer("friends", () -> {
            String outcome = SimulatedBehaviour.of("friends");
            if (!isSignedIn(platform) || outcome.equals("fail")) {
                KobNative.kobGetFriendsError(platform, isSignedIn(platform) ? 1 : 0);
                return;
            }
            List<SimulatedUser> friends = SimulatedUsers.friends(platform);
            if (outcome.equals("hostile")) {
                SimulatedUser first = friends.get(0);
                friends.set(0, new SimulatedUser(first.uid, first.name + "|99|0", first.face));
            }
            for (SimulatedUser friend : friends) {
                KobNative.kobGetFriends(platform, friend.toJson(), friends.size());
                pause(FRIEND_PAUSE_MS);
            }
        });
    }

    public void fetchMyFace(int platform, String address) {
        answer("face", () -> KobNative.kobGetMyFace(platform));
    }

    public void fetchFriendsFaces(int platform, String addresses) {
        answer("faces", () -> KobNative.kobGetFriendsFace(platform));
    }

    public void savePicture(String address, String path) {
        answer("picture", () -> {
            if (!SimulatedBehaviour.of("picture").equals(SimulatedBehaviour.OK)) {
                KobNative.savePictureFailed(2);
                return;
            }
            if (address == null || path == null || path.isEmpty()) {
                KobNative.savePictureFailed(1);
                return;
            }
            try {
                AvatarPicture.write(address, Path.of(path));
            } catch (IOException | RuntimeException e) {
                HostLog.error(TAG, "cannot write the picture: " + e.getMessage());
                KobNative.savePictureFailed(1);
                return;
            }
            KobNative.savePictureSucceed(path);
        });
    }

    /** texts: an empty text, the title, the message, the store address and the picture's path. */
    public void publish(int platform, String[] texts) {
        answer("publish", () -> {
            if (!isSignedIn(platform)) {
                // As a platform's kit does: the player signs in first, and the game, told of the
                // sign-in, sends its post again.
                signInFromPublish(platform);
                return;
            }
            if (!SimulatedBehaviour.of("publish").equals(SimulatedBehaviour.OK)) {
                KobNative.kobPublishError(platform, 1);
                return;
            }
            String picture = texts[4] == null ? "" : texts[4];
            if (!picture.isEmpty() && !isPicture(Path.of(picture))) {
                HostLog.error(TAG, "publish: the picture to attach is missing or no picture");
                KobNative.kobPublishError(platform, 0);
                return;
            }
            synchronized (lock) {
                lastPublished = texts.clone();
            }
            KobNative.kobPublish(platform);
        });
    }

    private void signInFromPublish(int platform) {
        String outcome = SimulatedBehaviour.of("login");
        if (outcome.equals("never")) {
            return;
        }
        if (!SimulatedUsers.known(platform) || !outcome.equals(SimulatedBehaviour.OK)) {
            HostLog.info(TAG, "sign-in to platform " + platform + " before a post: " + outcome);
            KobNative.kobLoginError(platform);
            return;
        }
        synchronized (lock) {
            signedIn.add(platform);
        }
        KobNative.kobLogin(platform);
    }

    private static boolean isPicture(Path path) {
        try {
            return Files.isRegularFile(path) && ImageIO.read(path.toFile()) != null;
        } catch (IOException | RuntimeException e) {
            return false;
        }
    }

    /** Runs one operation's answers on a thread of its own. */
    static void answer(String operation, Runnable work) {
        Thread thread = new Thread(() -> {
            try {
                work.run();
            } catch (RuntimeException e) {
                HostLog.error(TAG, operation + " failed: " + e);
            }
        }, "sim-" + operation);
        thread.setDaemon(true);
        thread.start();
    }

    private static void pause(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
