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
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.Map;
import java.util.TreeMap;
import java.util.zip.CRC32;

/**
 * The per-user preference store: typed values by key, kept in memory and
 * written through to disk on every change.
 *
 * The store is a snapshot file plus a journal. A change appends one line to
 * the journal, carrying a CRC-32 of itself, before the call returns; opening
 * the store replays the journal's intact lines over the snapshot and stops at
 * the first damaged one, so a process killed at any instant leaves each key
 * with its old or its new value, never a mixture. When the journal grows
 * large, and at every opening, the whole store is written to a temporary
 * file, forced to disk and renamed over the snapshot, and the journal starts
 * empty. Replaying a journal over a snapshot that already holds it gives the
 * same store, so a crash between the rename and the emptying loses nothing.
 * (Renaming over a file on every change made each change cost a data write to
 * disk on common file systems; an append does not.)
 *
 * A failed append (a full disk) is cut back to the last whole line, so the
 * next appends start a line of their own and every change reported as stored
 * is replayed. A snapshot that cannot be read as one is set aside and the
 * store starts empty, as at a first run; a journal line that cannot be read is
 * dropped like a torn one.
 *
 * Like the phone's store, reading a key with another type than it was stored
 * with throws ClassCastException.
 */
public final class PreferenceFile {
    static final String FILE_NAME = "preferences.txt";
    static final String JOURNAL_NAME = "preferences.journal";
    private static final String TEMP_NAME = "preferences.txt.tmp";
    /** Where a snapshot that cannot be read is kept for a look. */
    static final String DAMAGED_NAME = "preferences.txt.damaged";
    private static final String HEADER = "kobprefs 1";
    /** Past this size the journal is folded into the snapshot. */
    private static final long JOURNAL_LIMIT = 256 * 1024;

    private static PreferenceFile current;

    private final Path folder;
    private final Path file;
    private final File tempFile;
    private final File journalFile;
    private FileOutputStream journal;
    /** The journal's length up to the end of its last whole line. */
    private long journalSize;
    private volatile boolean flushToDisk;
    private final Map<String, Object> values = new TreeMap<>();

    private PreferenceFile(Path folder, boolean flushToDisk) throws IOException {
        this.folder = folder;
        this.file = folder.resolve(FILE_NAME);
        this.tempFile = folder.resolve(TEMP_NAME).toFile();
        this.journalFile = folder.resolve(JOURNAL_NAME).toFile();
        this.flushToDisk = flushToDisk;
        Files.createDirectories(folder);
        if (!load()) {
            startEmpty();
            return;
        }
        long[] journalLengths = replayJournal();
        if (journalLengths[1] > 0 && !writeSnapshot()) {
            // The replayed lines stay in the journal (a full disk, say): the
            // appends go on after them, never after a torn tail.
            journalSize = journalLengths[0];
            if (journalLengths[1] > journalSize && !cutJournal()) {
                throw new IOException("cannot write the preference file in " + folder);
            }
        }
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
        if (current != null) {
            current.closeJournal();
        }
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
        if (record(key, value)) {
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
        if (record(key, null)) {
            return true;
        }
        values.put(key, previous);
        return false;
    }

    public synchronized boolean clear() {
        Map<String, Object> previous = new TreeMap<>(values);
        values.clear();
        // The journal records the clear first, so a crash while the empty
        // snapshot replaces the old one can only replay it as cleared.
        if (!record(null, null)) {
            values.putAll(previous);
            return false;
        }
        writeSnapshot();
        return true;
    }

    /**
     * Appends one change to the journal (a null key is a clear), then folds a
     * large journal into the snapshot; false, with the journal unchanged in
     * effect, when the change cannot be appended.
     */
    private boolean record(String key, Object value) {
        String change = key == null ? PreferenceText.CLEAR_CHANGE : PreferenceText.formatChange(key, value);
        byte[] body = change.getBytes(StandardCharsets.UTF_8);
        CRC32 crc = new CRC32();
        crc.update(body);
        byte[] line = (checkText(crc.getValue()) + " " + change + "\n").getBytes(StandardCharsets.UTF_8);
        boolean writing = false;
        try {
            if (journal == null) {
                journal = new FileOutputStream(journalFile, true);
                // A tail an earlier failure could not cut is cut first.
                if (journal.getChannel().size() != journalSize) {
                    journal.getChannel().truncate(journalSize);
                }
            }
            writing = true;
            journal.write(line);
            if (flushToDisk) {
                journal.getFD().sync();
            }
        } catch (IOException e) {
            HostLog.error("PreferenceFile", "cannot append to " + journalFile + ": " + e.getMessage());
            // A partly written line would have the next appends glued to it,
            // and the replay stops at the first damaged line: cut it off.
            // Failing that, the next append tries again before it writes.
            if (!writing || !cutJournal()) {
                closeJournal();
            }
            return false;
        }
        journalSize += line.length;
        if (journalSize >= JOURNAL_LIMIT) {
            // The change is safe in the journal already; a failed fold only
            // leaves the journal longer.
            writeSnapshot();
        }
        return true;
    }

    /**
     * Replays the journal's intact lines, in order, up to the first damaged
     * one (a check that fails, or a change that cannot be read); gives the
     * length of the intact lines and that of the whole journal, in bytes.
     */
    private long[] replayJournal() throws IOException {
        byte[] content;
        try {
            content = Files.readAllBytes(journalFile.toPath());
        } catch (NoSuchFileException e) {
            return new long[] {0, 0};
        }
        int start = 0;
        int end;
        while ((end = indexOfLineEnd(content, start)) >= 0) {
            String line = new String(content, start, end - start, StandardCharsets.UTF_8);
            if (line.length() < 9 || line.charAt(8) != ' ') {
                break;
            }
            String change = line.substring(9);
            CRC32 crc = new CRC32();
            crc.update(change.getBytes(StandardCharsets.UTF_8));
            if (!line.substring(0, 8).equals(checkText(crc.getValue()))) {
                break;
            }
            try {
                // A change that cannot be read throws before it changes anything.
                PreferenceText.applyChange(change, values);
            } catch (IOException e) {
                HostLog.error("PreferenceFile", "dropped the rest of " + journalFile + " from a line that cannot be read: "
                        + e.getMessage());
                break;
            }
            start = end + 1;
        }
        return new long[] {start, content.length};
    }

    private static int indexOfLineEnd(byte[] content, int from) {
        for (int i = from; i < content.length; i++) {
            if (content[i] == '\n') {
                return i;
            }
        }
        return -1;
    }

    /** Cuts the journal back to its whole lines; false when the file cannot be cut. */
    private boolean cutJournal() {
        try {
            if (journal != null) {
                journal.getChannel().truncate(journalSize);
            } else {
                try (FileChannel channel = FileChannel.open(journalFile.toPath(), StandardOpenOption.WRITE)) {
                    channel.truncate(journalSize);
                }
            }
            return true;
        } catch (IOException e) {
            HostLog.error("PreferenceFile", "cannot cut " + journalFile + " back to its whole lines: " + e.getMessage());
            return false;
        }
    }

    /** A CRC-32 as eight lower-case hex digits (String.format is slow on its first use). */
    private static String checkText(long crc) {
        String hex = Long.toHexString(crc);
        return "00000000".substring(hex.length()) + hex;
    }

    private void closeJournal() {
        if (journal == null) {
            return;
        }
        try {
            journal.close();
        } catch (IOException e) {
            // Nothing more can be written to it either way.
        }
        journal = null;
    }

    /** Writes the whole store as the new snapshot and empties the journal. */
    private boolean writeSnapshot() {
        if (!write()) {
            return false;
        }
        closeJournal();
        try (FileOutputStream emptied = new FileOutputStream(journalFile, false)) {
            if (flushToDisk) {
                emptied.getFD().sync();
            }
            journalSize = 0;
        } catch (IOException e) {
            // Replaying the old journal over the new snapshot gives the same
            // store; its whole lines stay, and so does their length.
            HostLog.error("PreferenceFile", "cannot empty " + journalFile + ": " + e.getMessage());
        }
        return true;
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
            // What was written of it only takes room a full disk lacks.
            tempFile.delete();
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

    /** Reads the snapshot; false when it is there but cannot be read as one. */
    private boolean load() throws IOException {
        byte[] content;
        try (InputStream in = Files.newInputStream(file)) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            in.transferTo(out);
            content = out.toByteArray();
        } catch (NoSuchFileException e) {
            return true;
        }
        try {
            PreferenceText.parse(HEADER, new String(content, StandardCharsets.UTF_8), values);
            return true;
        } catch (IOException e) {
            HostLog.error("PreferenceFile", file + " cannot be read (" + e.getMessage() + "): set aside as "
                    + DAMAGED_NAME + ", the store starts empty");
            return false;
        }
    }

    /**
     * After a damaged snapshot, as the signed records do after a damaged
     * record: the store starts empty (the game then writes its first-run
     * records). The journal held changes to the damaged snapshot and goes too.
     */
    private void startEmpty() {
        values.clear();
        try {
            Files.move(file, folder.resolve(DAMAGED_NAME), StandardCopyOption.REPLACE_EXISTING);
        } catch (IOException e) {
            HostLog.error("PreferenceFile", "cannot set " + file + " aside: " + e.getMessage());
        }
        // Failing that (a read-only folder), the store lives in memory and
        // every change reports that it was not stored.
        writeSnapshot();
    }
}
