package dev.varnet;

/**
 * The library's bytes as a String. The library encodes each UTF-16 unit on its own, so a
 * character beyond U+FFFF arrives as two 3-byte sequences, one per surrogate half, which Java's
 * UTF-8 decoder rejects. Each sequence is decoded to its unit and the halves kept when they pair;
 * a half left alone becomes U+FFFD, as does each ill-formed sequence.
 */
final class Text {
    static final int BUFFER_SIZE = 1023; // VARNET_BUFFER_SIZE: the longest answer and its NUL

    private Text() {}

    static String decode(byte[] raw, int length) {
        length = Math.max(0, Math.min(length, BUFFER_SIZE - 1));
        StringBuilder units = new StringBuilder(length);
        for (int at = 0; at < length; ) {
            at += decodeOne(raw, at, length, units);
        }
        StringBuilder text = new StringBuilder(units.length());
        for (int i = 0; i < units.length(); ++i) {
            char unit = units.charAt(i);
            if (Character.isHighSurrogate(unit) && i + 1 < units.length()
                    && Character.isLowSurrogate(units.charAt(i + 1))) {
                text.append(unit).append(units.charAt(++i));
            } else {
                text.append(Character.isSurrogate(unit) ? '\uFFFD' : unit);
            }
        }
        return text.toString();
    }

    /** Appends the sequence at raw[at], surrogates allowed, and returns its length. */
    private static int decodeOne(byte[] raw, int at, int end, StringBuilder out) {
        int first = raw[at] & 0xFF;
        int length;
        int unit;
        if (first < 0x80) {
            out.append((char) first);
            return 1;
        } else if (first >= 0xC2 && first <= 0xDF) {
            length = 2;
            unit = first & 0x1F;
        } else if (first >= 0xE0 && first <= 0xEF) {
            length = 3;
            unit = first & 0x0F;
        } else if (first >= 0xF0 && first <= 0xF4) {
            length = 4;
            unit = first & 0x07;
        } else {
            out.append('\uFFFD');
            return 1;
        }
        for (int i = 1; i < length; ++i) {
            int low = 0x80;
            int high = 0xBF;
            if (i == 1 && first == 0xE0) low = 0xA0;
            if (i == 1 && first == 0xF0) low = 0x90;
            if (i == 1 && first == 0xF4) high = 0x8F;
            int next = at + i < end ? raw[at + i] & 0xFF : -1;
            if (next < low || next > high) {
                out.append('\uFFFD');
                return i;
            }
            unit = unit << 6 | (next & 0x3F);
        }
        out.appendCodePoint(unit);
        return length;
    }
}
