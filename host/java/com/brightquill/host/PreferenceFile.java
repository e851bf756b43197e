package com.brightquill.host;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.Map;
import java.util.TreeMap;

/**
 * The per-user preference store: typed values by key, kept in memory and
 * written through to one file on every change.
 *
 * A change writes the whole store to a temporary file, forces it to disk and
 * renames it over the old file, so a process killed at any instant leaves
 * either the old or the new content, never a mixture.
 *
 * Like the phone's store, reading a key with another type than it was stored
 * with throws ClassCastException.
 */
public final class PreferenceFile {
    static final String FILE_NAME = "preferences.txt";
    private static final String TEMP_NAME = "preferences.txt.tmp";
    private static final String HEADER = "kobprefs 1";

    private static PreferenceFile current;

    private final Path folder;
    private final Path file;
    private final File tempFile;
    private volatile boolean flushToDisk;
    private final Map<String, Object> values = new TreeMap<>();

    private PreferenceFile(Path folder, boolean flushToDisk) throws IOException {
        this.folder = folder;
        this.file = folder.resolve(FILE_NAME);
        this.tempFile = folder.resolve(TEMP_NAME).toFile();
        this.flushToDisk = flushToDisk;
        Files.createDirectories(folder);
        load();
    }

    /** The store of this process, opened on first use in the host's preference folder. */
    public static synchronized PreferenceFile current() throws IOException {
        if (current == null) {
            current = new PreferenceFile(HostSettings.preferenceFolder(), HostSettings.flushToDisk());
        }
        return current;
    }

    /** Switches the process to the store in `folder`, read afresh from its file. */
    public static synchronized void useFolder(String folder) throws IOException {
        current = new PreferenceFile(Path.of(folder), HostSettings.flushToDisk());
    }

    /** Turns the disk flush of every change on or off, for measurements. */
    public static synchronized void setFlushToDisk(boolean flush) throws IOException {
        current().flushToDisk = flush;
    }

    public Path folder() {
        return folder;
    }

    public synchronized String getString(String key, String defaultValue) {
        Object value = values.get(key);
        return value == null ? defaultValue : (String) value;
    }

    public synchronized int getInt(String key, int defaultValue) {
        Object value = values.get(key);
        return value == null ? defaultValue : (Integer) value;
    }

    public synchronized long getLong(String key, long defaultValue) {
        Object value = values.get(key);
        return value == null ? defaultValue : (Long) value;
    }

    public synchronized float getFloat(String key, float defaultValue) {
        Object value = values.get(key);
        return value == null ? defaultValue : (Float) value;
    }

    public synchronized boolean getBoolean(String key, boolean defaultValue) {
        Object value = values.get(key);
        return value == null ? defaultValue : (Boolean) value;
    }

    /** Stores `value` (a String, Integer, Long, Float or Boolean); false when the file could not be written. */
    public synchronized boolean put(String key, Object value) {
        Object previous = values.put(key, value);
        if (write()) {
            return true;
        }
        if (previous == null) {
            values.remove(key);
        } else {
            values.put(key, previous);
        }
        return false;
    }

    public synchronized boolean remove(String key) {
        if (!values.containsKey(key)) {
            return true;
        }
        Object previous = values.remove(key);
        if (write()) {
            return true;
        }
        values.put(key, previous);
        return false;
    }

    public synchronized boolean clear() {
        Map<String, Object> previous = new TreeMap<>(values);
        values.clear();
        if (write()) {
            return true;
        }
        values.putAll(previous);
        return false;
    }

    private boolean write() {
        byte[] content = PreferenceText.format(HEADER, values).getBytes(StandardCharsets.UTF_8);
        // java.io and File.renameTo are plain open/write/rename(2) calls, a
        // good deal quicker per change than the NIO equivalents; rename(2)
        // replaces the old file atomically.
        try (FileOutputStream out = new FileOutputStream(tempFile)) {
            out.write(content);
            if (flushToDisk) {
                out.getFD().sync();
            }
        } catch (IOException e) {
            HostLog.error("PreferenceFile", "cannot write " + tempFile + ": " + e.getMessage());
            return false;
        }
        if (!tempFile.renameTo(file.toFile())) {
            HostLog.error("PreferenceFile", "cannot rename " + tempFile + " over " + file);
            return false;
        }
        if (flushToDisk) {
            forceFolder();
        }
        return true;
    }

    /** Makes the rename itself durable; some file systems cannot sync a folder, which only loses durability. */
    private void forceFolder() {
        try (FileChannel channel = FileChannel.open(folder, StandardOpenOption.READ)) {
            channel.force(true);
        } catch (IOException e) {
            // The rename is still atomic; only its survival of a power loss is weaker.
        }
    }

    private void load() throws IOException {
        byte[] content;
        try (InputStream in = Files.newInputStream(file)) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            in.transferTo(out);
            content = out.toByteArray();
        } catch (NoSuchFileException e) {
            return;
        }
        PreferenceText.parse(HEADER, new String(content, StandardCharsets.UTF_8), values);
    }
}
