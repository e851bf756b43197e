package com.brightquill.host;

import java.io.File;
import java.io.IOException;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * The desktop app: loads the game's library as the phone's activity does, hands over the window
 * size and the run options, and runs the SDL2 frame loop through the library's native entry until
 * the window closes. {@code --help} lists the options.
 */
public final class DesktopRunner {
    private static final String TAG = "DesktopRunner";
    private static final long LARGEST_SEED = 4294967295L;

    private static final String HELP = String.join("\n",
            "usage: DesktopRunner [options]",
            "",
            "  --width N, --height N   the window, 800 x 480 by default",
            "  --seconds S             stop after S seconds (else when the window closes or the input ends)",
            "  --screenshots DIR       where screenshots go (F12 saves one; shot_<n>.png)",
            "  --shot-at T1,T2,...     save screenshots at these seconds (replaces earlier times)",
            "  --save DIR              keep the player's save in DIR (default: " + defaultSaveFolder() + ");",
            "                          an empty or new folder starts afresh",
            "  --level L               start straight in level L after the logo: 0 the tutorial,",
            "                          2 the endless level, 3 to 27 the story levels",
            "  --seed N                seed the rules' generator with N (0 to 4294967295) at every level",
            "                          start, as boardplay --seed does",
            "  --speed F               run frame time F times faster (0.1 to 100; clocks stay real)",
            "  --input FILE            play the lines of FILE, or of standard input with '-':",
            "                          tap X Y | cell X Y | close | key back | text ... | wait S | shot NAME",
            "                          (X, Y in the 800 x 480 design space, y up; the run ends after",
            "                          the last line unless --seconds is given)",
            "  --events                print one JSON object a line on standard output",
            "  --renderer KIND         software, gl or automatic (default: software where OpenGL",
            "                          itself is drawn by the processor)",
            "  --server WHERE          the game server: auto (default) starts the reference server on a",
            "                          free loopback port, its database and log (server.log) in the",
            "                          save folder, and stops it at the end; HOST:PORT a running one;",
            "                          built-in the address the library was built with; none plays",
            "                          offline (-Dkob.server sets the default; -Dkob.server.script",
            "                          names run_server.py when it is not in a folder above the jar)",
            "  --verbose               the game's log on the terminal (else in <save>/desktop.log)",
            "  --library PATH          the game library (else -Dkob.library, else java.library.path)",
            "  --help                  this text",
            "",
            "The mouse is the finger, Escape the back key, F12 a screenshot.");

    private DesktopRunner() {
    }

    /** The options of one run, as the native entry reads them ("name=value"). */
    private static final class Options {
        int width = 800;
        int height = 480;
        double seconds = 0;
        String screenshots = "";
        List<Double> shotTimes = new ArrayList<>();
        String library = System.getProperty("kob.library");
        String save = null;
        int level = -1;
        long seed = -1;
        double speed = 1;
        String input = "";
        boolean events = false;
        String renderer = "automatic";
        boolean verbose = false;
        boolean help = false;
        String server = HostSettings.server();
    }

    public static void main(String[] args) {
        Options options;
        try {
            options = parse(args);
        } catch (IllegalArgumentException e) {
            System.err.println("DesktopRunner: " + e.getMessage() + " (--help lists the options)");
            System.exit(2);
            return;
        }
        if (options.help) {
            System.out.println(HELP);
            return;
        }
        try {
            options.server = server(options.server);
        } catch (IllegalArgumentException e) {
            System.err.println("DesktopRunner: -Dkob.server: " + e.getMessage());
            System.exit(2);
            return;
        }
        if (options.save != null) {
            System.setProperty("kob.prefs.dir", options.save);
        }
        String path = options.library != null ? options.library : findLibrary();
        if (path == null) {
            System.err.println("DesktopRunner: libkobgame not found: give --library or -Dkob.library");
            System.exit(2);
            return;
        }
        if (!options.screenshots.isEmpty() && !new File(options.screenshots).isDirectory()
                && !new File(options.screenshots).mkdirs()) {
            System.err.println("DesktopRunner: cannot make the screenshot folder " + options.screenshots);
            System.exit(2);
            return;
        }
        if (!options.input.isEmpty() && !options.input.equals("-") && !new File(options.input).isFile()) {
            System.err.println("DesktopRunner: --input " + options.input + " is not a readable file");
            System.exit(2);
            return;
        }
        String logFile = options.verbose ? "" : logFile();
        NativeLibrary.load(new File(path).getAbsolutePath());
        if (options.server.equals("auto")) {
            options.server = startLocalServer();
        }
        System.exit(runNative(settings(options, logFile)));
    }

    private static Options parse(String[] args) {
        Options options = new Options();
        for (int i = 0; i < args.length; i++) {
            String option = args[i];
            switch (option) {
                case "--help", "-h" -> {
                    options.help = true;
                    continue;
                }
                case "--events" -> {
                    options.events = true;
                    continue;
                }
                case "--verbose" -> {
                    options.verbose = true;
                    continue;
                }
                default -> {
                }
            }
            if (i + 1 >= args.length) {
                throw new IllegalArgumentException(option + " needs a value");
            }
            String value = args[++i];
            switch (option) {
                case "--width" -> options.width = whole(option, value, 1, 10000);
                case "--height" -> options.height = whole(option, value, 1, 10000);
                case "--seconds" -> options.seconds = decimal(option, value, 0, 1e7);
                case "--screenshots" -> options.screenshots = value;
                case "--shot-at" -> {
                    options.shotTimes = new ArrayList<>();
                    for (String time : value.split(",")) {
                        options.shotTimes.add(decimal(option, time.trim(), 0, 1e7));
                    }
                }
                case "--library" -> options.library = value;
                case "--save" -> options.save = value;
                case "--level" -> {
                    options.level = whole(option, value, 0, 27);
                    if (options.level == 1) {
                        throw new IllegalArgumentException("--level 1 is the level map's locked slot: the levels are"
                                + " 0 (the tutorial), 2 (the endless level) and 3 to 27 (the story levels)");
                    }
                }
                case "--seed" -> options.seed = seed(value);
                case "--speed" -> options.speed = decimal(option, value, 0.1, 100);
                case "--input" -> options.input = value;
                case "--server" -> options.server = server(value);
                case "--renderer" -> {
                    if (!value.equals("software") && !value.equals("gl") && !value.equals("automatic")) {
                        throw new IllegalArgumentException("--renderer wants software, gl or automatic, not '"
                                + value + "'");
                    }
                    options.renderer = value;
                }
                default -> throw new IllegalArgumentException("unknown option " + option);
            }
        }
        return options;
    }

    private static int whole(String option, String value, int lowest, int highest) {
        int parsed;
        try {
            parsed = Integer.parseInt(value.trim());
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException(option + " wants a whole number, not '" + value + "'");
        }
        if (parsed < lowest || parsed > highest) {
            throw new IllegalArgumentException(option + " must be " + lowest + " to " + highest + ", not " + parsed);
        }
        return parsed;
    }

    private static double decimal(String option, String value, double lowest, double highest) {
        double parsed;
        try {
            parsed = Double.parseDouble(value.trim());
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException(option + " wants a number, not '" + value + "'");
        }
        if (!(parsed >= lowest && parsed <= highest)) {
            throw new IllegalArgumentException(option + " must be " + lowest + " to " + highest + ", not " + value);
        }
        return parsed;
    }

    /** auto, none, built-in or HOST:PORT, checked. */
    private static String server(String value) {
        String trimmed = value.trim();
        if (trimmed.equals("auto") || trimmed.equals("none") || trimmed.equals("built-in")) {
            return trimmed;
        }
        int colon = trimmed.lastIndexOf(':');
        String host = colon > 0 ? trimmed.substring(0, colon) : "";
        if (!host.matches("[A-Za-z0-9.-]+")) {
            throw new IllegalArgumentException("--server wants auto, none, built-in or HOST:PORT, not '" + value
                    + "'");
        }
        int port = whole("--server's port", trimmed.substring(colon + 1), 1, 65535);
        return host + ":" + port;
    }

    /**
     * Starts the reference server for this run; what the game then uses: its address, or "none" (with a
     * line on the terminal) when it cannot start.
     */
    private static String startLocalServer() {
        String configured = System.getProperty("kob.server.script");
        Path script = configured != null && !configured.isEmpty() ? Path.of(configured) : scriptAboveJar();
        if (script == null || !script.toFile().isFile()) {
            System.err.println("DesktopRunner: no game server: run_server.py not found (give -Dkob.server.script);"
                    + " the game plays offline");
            return "none";
        }
        LocalGameServer.Start start = LocalGameServer.start(script, HostSettings.preferenceFolder(), gameKey());
        if (start.server == null) {
            System.err.println("DesktopRunner: no game server: " + start.failure + "; the game plays offline");
            return "none";
        }
        LocalGameServer server = start.server;
        // The simulated payment credits what is bought to the wallet on this server.
        Path admin = script.toAbsolutePath().getParent().resolve("admin.py");
        if (System.getProperty("kob.payment.admin") == null && admin.toFile().isFile()) {
            System.setProperty("kob.payment.admin", admin.toString());
            System.setProperty("kob.payment.database",
                    HostSettings.preferenceFolder().resolve("kobserver.db").toString());
        }
        // Runs at System.exit and on SIGINT or SIGTERM; a crash closes the server's input instead.
        Runtime.getRuntime().addShutdownHook(new Thread(server::stop, "game-server-stop"));
        return server.host() + ":" + server.port();
    }

    private static Path scriptAboveJar() {
        try {
            File jar = new File(DesktopRunner.class.getProtectionDomain().getCodeSource().getLocation().toURI());
            return LocalGameServer.findScript(jar.getAbsoluteFile().getParentFile());
        } catch (URISyntaxException | SecurityException | NullPointerException e) {
            return null;
        }
    }

    private static long seed(String value) {
        long parsed;
        try {
            parsed = Long.parseLong(value.trim());
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException("--seed wants a whole number 0 to " + LARGEST_SEED + ", not '" + value
                    + "'");
        }
        if (parsed < 0 || parsed > LARGEST_SEED) {
            throw new IllegalArgumentException("--seed must be 0 to " + LARGEST_SEED + ", not " + value);
        }
        return parsed;
    }

    /** The log file of a quiet run, emptied at each start; "" when the save folder cannot hold it. */
    private static String logFile() {
        Path folder = HostSettings.preferenceFolder();
        try {
            Files.createDirectories(folder);
            Path log = folder.resolve("desktop.log");
            Files.deleteIfExists(log);
            return log.toAbsolutePath().toString();
        } catch (IOException e) {
            return "";
        }
    }

    private static String defaultSaveFolder() {
        String configured = System.getProperty("kob.prefs.dir");
        System.clearProperty("kob.prefs.dir");
        String folder = HostSettings.preferenceFolder().toString();
        if (configured != null) {
            System.setProperty("kob.prefs.dir", configured);
        }
        return folder;
    }

    private static String[] settings(Options options, String logFile) {
        List<String> settings = new ArrayList<>();
        settings.add("width=" + options.width);
        settings.add("height=" + options.height);
        settings.add("seconds=" + options.seconds);
        settings.add("screenshots=" + options.screenshots);
        StringBuilder times = new StringBuilder();
        for (double time : options.shotTimes) {
            times.append(times.length() > 0 ? "," : "").append(time);
        }
        settings.add("shot-at=" + times);
        settings.add("level=" + options.level);
        settings.add("seed=" + options.seed);
        settings.add("speed=" + options.speed);
        settings.add("input=" + options.input);
        settings.add("events=" + (options.events ? 1 : 0));
        settings.add("renderer=" + options.renderer);
        settings.add("log=" + logFile);
        settings.add("server=" + options.server);
        long started = ProcessHandle.current().info().startInstant().map(i -> i.toEpochMilli())
                .orElse(System.currentTimeMillis());
        settings.add("started=" + started);
        return settings.toArray(new String[0]);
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

    /** Runs the frame loop with the "name=value" settings; the exit status of the run. */
    private static native int runNative(String[] settings);

    /** The key the library signs its requests with, which the server it talks to must share. */
    private static native String gameKey();
}
