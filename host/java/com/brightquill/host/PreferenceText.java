package com.brightquill.host;

import java.io.IOException;
import java.util.Map;

/**
 * The text form of the preference store: a header line, then one line per key,
 * "<type> <escaped key> <escaped value>", with the types s, i, l, f and b.
 * Backslash, space and line breaks are escaped so that any key and value fit
 * on one line.
 */
final class PreferenceText {
    private PreferenceText() {
    }

    static String format(String header, Map<String, Object> values) {
        StringBuilder text = new StringBuilder(header).append('\n');
        for (Map.Entry<String, Object> entry : values.entrySet()) {
            Object value = entry.getValue();
            text.append(typeOf(value)).append(' ');
            escape(entry.getKey(), text);
            text.append(' ');
            escape(textOf(value), text);
            text.append('\n');
        }
        return text.toString();
    }

    /** The journal line of a clear. */
    static final String CLEAR_CHANGE = "c - -";

    /** One change as a journal line (without its check and line end): a put, or "r key" for a removal. */
    static String formatChange(String key, Object value) {
        StringBuilder line = new StringBuilder();
        line.append(value == null ? 'r' : typeOf(value)).append(' ');
        escape(key, line);
        line.append(' ');
        if (value != null) {
            escape(textOf(value), line);
        }
        return line.toString();
    }

    /** Applies one journal line made by formatChange; a line that cannot be read throws before any change. */
    static void applyChange(String line, Map<String, Object> into) throws IOException {
        String[] parts = line.split(" ", -1);
        if (parts.length != 3 || parts[0].length() != 1) {
            throw new IOException("bad journal line");
        }
        if (line.equals(CLEAR_CHANGE)) {
            into.clear();
            return;
        }
        String key = unescape(parts[1]);
        if (parts[0].charAt(0) == 'r') {
            into.remove(key);
        } else {
            into.put(key, valueOf(parts[0].charAt(0), unescape(parts[2])));
        }
    }

    static void parse(String header, String text, Map<String, Object> into) throws IOException {
        String[] lines = text.split("\n", -1);
        if (lines.length == 0 || !lines[0].equals(header)) {
            throw new IOException("not a preference file");
        }
        for (int i = 1; i < lines.length; i++) {
            String line = lines[i];
            if (line.isEmpty()) {
                continue;
            }
            String[] parts = line.split(" ", -1);
            if (parts.length != 3 || parts[0].length() != 1) {
                throw new IOException("bad preference line " + i);
            }
            into.put(unescape(parts[1]), valueOf(parts[0].charAt(0), unescape(parts[2])));
        }
    }

    /** Floats keep their exact bits, so a value reads back as the same float. */
    private static String textOf(Object value) {
        if (value instanceof Float) {
            return "x" + Integer.toHexString(Float.floatToRawIntBits((Float) value));
        }
        return String.valueOf(value);
    }

    private static char typeOf(Object value) {
        if (value instanceof String) {
            return 's';
        }
        if (value instanceof Integer) {
            return 'i';
        }
        if (value instanceof Long) {
            return 'l';
        }
        if (value instanceof Float) {
            return 'f';
        }
        if (value instanceof Boolean) {
            return 'b';
        }
        throw new IllegalArgumentException("unsupported preference type " + value.getClass());
    }

    private static Object valueOf(char type, String text) throws IOException {
        try {
            switch (type) {
                case 's':
                    return text;
                case 'i':
                    return Integer.valueOf(text);
                case 'l':
                    return Long.valueOf(text);
                case 'f':
                    return Float.intBitsToFloat(Integer.parseUnsignedInt(text.substring(1), 16));
                case 'b':
                    return Boolean.valueOf(text);
                default:
                    throw new IOException("unknown preference type " + type);
            }
        } catch (NumberFormatException | IndexOutOfBoundsException e) {
            throw new IOException("bad preference value", e);
        }
    }

    private static void escape(String text, StringBuilder out) {
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            switch (c) {
                case '\\':
                    out.append("\\\\");
                    break;
                case ' ':
                    out.append("\\s");
                    break;
                case '\n':
                    out.append("\\n");
                    break;
                case '\r':
                    out.append("\\r");
                    break;
                default:
                    out.append(c);
            }
        }
    }

    private static String unescape(String text) throws IOException {
        StringBuilder out = new StringBuilder(text.length());
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c != '\\') {
                out.append(c);
                continue;
            }
            if (++i == text.length()) {
                throw new IOException("dangling escape");
            }
            char e = text.charAt(i);
            switch (e) {
                case '\\':
                    out.append('\\');
                    break;
                case 's':
                    out.append(' ');
                    break;
                case 'n':
                    out.append('\n');
                    break;
                case 'r':
                    out.append('\r');
                    break;
                default:
                    throw new IOException("unknown escape " + e);
            }
        }
        return out.toString();
    }
}
