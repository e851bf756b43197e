package com.brightquill.host;

import java.io.File;
import java.util.ArrayList;
import java.util.List;

/**
 * The desktop app: loads the game's library as the phone's activity does, hands over the window
 * size and runs the SDL2 frame loop through the library's native entry until the window closes.
 *
 * <p>Options: --width N, --height N (the window, 800 x 480 by default), --seconds S (stop after
 * S seconds), --screenshots DIR and --shot-at T1,T2,... (save screenshots there at those
 * seconds; F12 saves one too), --library PATH (else -Dkob.library, else libkobgame from
 * java.library.path).
 */
public final class DesktopRunner {
    private static final String TAG = "DesktopRunner";

    private DesktopRunner() {
    }

    public static void main(String[] args) {
        int width = 800;
        int height = 480;
        double seconds = 0;
        String screenshots = "";
        List<Double> shotTimes = new ArrayList<>();
        String library = System.getProperty("kob.library");
        try {
            for (int i = 0; i < args.length; i++) {
                String option = args[i];
                String value = i + 1 < args.length ? args[i + 1] : null;
                if (value == null) {
                    throw new IllegalArgumentException(option + " needs a value");
                }
                switch (option) {
                    case "--width" -> width = Integer.parseInt(value);
                    case "--height" -> height = Integer.parseInt(value);
                    case "--seconds" -> seconds = Double.parseDouble(value);
                    case "--screenshots" -> screenshots = value;
                    case "--shot-at" -> {
                        for (String time : value.split(",")) {
                            shotTimes.add(Double.parseDouble(time.trim()));
                        }
                    }
                    case "--library" -> library = value;
                    default -> throw new IllegalArgumentException("unknown option " + option);
                }
                i++;
            }
        } catch (IllegalArgumentException e) {
            HostLog.error(TAG, e.getMessage());
            System.exit(2);
            return;
        }
        if (width <= 0 || height <= 0) {
            HostLog.error(TAG, "the window size must be positive");
            System.exit(2);
            return;
        }
        String path = library != null ? library : findLibrary();
        if (path == null) {
            HostLog.error(TAG, "libkobgame not found: give --library or -Dkob.library");
            System.exit(2);
            return;
        }
        if (!screenshots.isEmpty() && !new File(screenshots).isDirectory() && !new File(screenshots).mkdirs()) {
            HostLog.error(TAG, "cannot make the screenshot folder " + screenshots);
            System.exit(2);
            return;
        }
        NativeLibrary.load(new File(path).getAbsolutePath());
        double[] times = new double[shotTimes.size()];
        for (int i = 0; i < times.length; i++) {
            times[i] = shotTimes.get(i);
        }
        HostLog.info(TAG, "window " + width + " x " + height);
        System.exit(runNative(width, height, seconds, screenshots, times));
    }

    /** The library file in java.library.path, or null. */
    private static String findLibrary() {
        String name = System.mapLibraryName("kobgame");
        for (String folder : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
            File candidate = new File(folder, name);
            if (!folder.isEmpty() && candidate.isFile()) {
                return candidate.getPath();
            }
        }
        return null;
    }

    /** Runs the frame loop; the exit status of the run. */
    private static native int runNative(int width, int height, double seconds, String screenshotFolder,
            double[] screenshotTimes);
}
