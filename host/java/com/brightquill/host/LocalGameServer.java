package com.brightquill.host;

import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The reference game server as a child process of the desktop runner: on a free loopback port, its
 * database and log in the save folder, stopped with the runner. The server also stops by itself when
 * the runner's end closes its standard input, so a runner that is killed leaves no server behind.
 */
public final class LocalGameServer {
    private static final Pattern LISTENING = Pattern.compile("^kobserver listening on (\\S+):(\\d+)$");
    private static final long START_SECONDS = 15;
    private static final long STOP_SECONDS = 5;

    /** What a start gave: the server, or null with the reason. */
    public static final class Start {
        public final LocalGameServer server;
        public final String failure;

        private Start(LocalGameServer server, String failure) {
            this.server = server;
            this.failure = failure;
        }
    }

    private final Process process;
    private final String host;
    private final int port;

    private LocalGameServer(Process process, String host, int port) {
        this.process = process;
        this.host = host;
        this.port = port;
    }

    public String host() {
        return host;
    }

    public int port() {
        return port;
    }

    /**
     * Starts {@code script} (server/run_server.py) with its database {@code kobserver.db} and its log
     * {@code server.log} (emptied first) in {@code folder}, and waits until it listens.
     */
    public static Start start(Path script, Path folder, String gameKey) {
        Path log = folder.resolve("server.log");
        try {
            Files.createDirectories(folder);
            Files.deleteIfExists(log);
        } catch (IOException e) {
            return new Start(null, "cannot prepare " + folder + ": " + e.getMessage());
        }
        ProcessBuilder builder = new ProcessBuilder(List.of("python3", script.toString(), "--host", "127.0.0.1",
                "--port", "0", "--db", folder.resolve("kobserver.db").toString(), "--game-key", gameKey,
                "--stop-with-stdin"));
        builder.redirectError(ProcessBuilder.Redirect.appendTo(log.toFile()));
        builder.redirectInput(ProcessBuilder.Redirect.PIPE);
        builder.redirectOutput(ProcessBuilder.Redirect.PIPE);
        Process process;
        try {
            process = builder.start();
        } catch (IOException e) {
            return new Start(null, "cannot run python3: " + e.getMessage());
        }
        InputStream output = process.getInputStream();
        CompletableFuture<String> firstLine = CompletableFuture.supplyAsync(() -> firstLine(output));
        String line;
        try {
            line = firstLine.get(START_SECONDS, TimeUnit.SECONDS);
        } catch (InterruptedException | ExecutionException | TimeoutException e) {
            line = null;
        }
        Matcher listening = line == null ? null : LISTENING.matcher(line);
        if (listening == null || !listening.matches()) {
            stop(process);
            return new Start(null, "the game server did not start (see " + log + ")");
        }
        drain(output);
        return new Start(new LocalGameServer(process, listening.group(1), Integer.parseInt(listening.group(2))),
                null);
    }

    /** Stops the server and waits for it; safe to call more than once. */
    public void stop() {
        stop(process);
    }

    /** The script beside the build: the first server/run_server.py in a folder above {@code from}. */
    public static Path findScript(File from) {
        for (File folder = from; folder != null; folder = folder.getParentFile()) {
            File candidate = new File(new File(folder, "server"), "run_server.py");
            if (candidate.isFile()) {
                return candidate.toPath();
            }
        }
        return null;
    }

    private static String firstLine(InputStream output) {
        try {
            return new BufferedReader(new InputStreamReader(output, StandardCharsets.UTF_8)).readLine();
        } catch (IOException e) {
            return null;
        }
    }

    /** Reads what the server writes later, so a full pipe never stops it. */
    private static void drain(InputStream output) {
        Thread reader = new Thread(() -> {
            byte[] buffer = new byte[4096];
            try {
                while (output.read(buffer) >= 0) {
                    // Nothing after the first line is meant for anyone.
                }
            } catch (IOException e) {
                // The server has gone.
            }
        }, "game-server-output");
        reader.setDaemon(true);
        reader.start();
    }

    private static void stop(Process process) {
        if (!process.isAlive()) {
            return;
        }
        // SIGTERM lets the server close its database; a server that hangs is killed.
        process.destroy();
        try {
            if (!process.waitFor(STOP_SECONDS, TimeUnit.SECONDS)) {
                process.destroyForcibly();
                process.waitFor(STOP_SECONDS, TimeUnit.SECONDS);
            }
        } catch (InterruptedException e) {
            process.destroyForcibly();
            Thread.currentThread().interrupt();
        }
    }
}
