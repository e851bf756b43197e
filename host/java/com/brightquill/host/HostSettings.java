package com.brightquill.host;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Path;
import java.util.Properties;

/**
 * Settings of the desktop host. Each comes from a system property when it is
 * set, else from host.properties packed beside this class, else a default.
 */
public final class HostSettings {
    private static final Properties PACKED = loadPacked();

    private HostSettings() {
    }

    /** The folder of the preference file: -Dkob.prefs.dir, else the user's data folder. */
    public static Path preferenceFolder() {
        String configured = System.getProperty("kob.prefs.dir");
        if (configured != null && !configured.isEmpty()) {
            return Path.of(configured);
        }
        String dataHome = System.getenv("XDG_DATA_HOME");
        Path base = dataHome != null && !dataHome.isEmpty()
                ? Path.of(dataHome)
                : Path.of(System.getProperty("user.home"), ".local", "share");
        return base.resolve("mergeboard");
    }

    /** False only for measurements that want the cost of a change without the disk flush. */
    public static boolean flushToDisk() {
        return !"false".equals(setting("kob.prefs.flush", "true"));
    }

    public static int versionCode() {
        try {
            return Integer.parseInt(setting("kob.versionCode", "1").trim());
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    /** The desktop runner's game server: auto, none, built-in or HOST:PORT (see DesktopRunner --help). */
    public static String server() {
        return setting("kob.server", "auto");
    }

    public static String channelId() {
        return setting("kob.channelId", "desktop");
    }

    /** The reference server's admin tool a completed payment credits through: kob.payment.admin. */
    public static String paymentAdmin() {
        return setting("kob.payment.admin", "");
    }

    /** The database of the game server the payment credits: kob.payment.database. */
    public static String paymentDatabase() {
        return setting("kob.payment.database", "");
    }

    /** The interpreter the admin tool runs with: kob.payment.python. */
    public static String paymentPython() {
        return setting("kob.payment.python", "python3");
    }

    private static String setting(String name, String defaultValue) {
        String value = System.getProperty(name);
        if (value != null) {
            return value;
        }
        return PACKED.getProperty(name, defaultValue);
    }

    private static Properties loadPacked() {
        Properties properties = new Properties();
        try (InputStream in = HostSettings.class.getResourceAsStream("host.properties")) {
            if (in != null) {
                properties.load(in);
            }
        } catch (IOException e) {
            HostLog.error("HostSettings", "cannot read host.properties: " + e.getMessage());
        }
        return properties;
    }
}
