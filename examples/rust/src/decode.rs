//! The library's bytes as a String.
//!
//! The library encodes each UTF-16 unit on its own, so a character beyond
//! U+FFFF arrives as two 3-byte sequences, one per surrogate half, which
//! Rust's UTF-8 rejects. The halves are joined; a half left alone becomes
//! U+FFFD, as does each ill-formed sequence.

const REPLACEMENT: u32 = 0xFFFD;

pub fn decode(raw: &[u8]) -> String {
    if let Ok(text) = std::str::from_utf8(raw) {
        return text.to_owned();
    }
    let mut units = Vec::with_capacity(raw.len());
    let mut at = 0;
    while at < raw.len() {
        let (unit, size) = decode_one(&raw[at..]);
        units.push(unit);
        at += size;
    }
    let mut text = String::with_capacity(raw.len());
    let mut i = 0;
    while i < units.len() {
        let unit = units[i];
        let next = units.get(i + 1).copied().unwrap_or(0);
        let joined = if (0xD800..0xDC00).contains(&unit) && (0xDC00..0xE000).contains(&next) {
            i += 1;
            0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00)
        } else {
            unit
        };
        text.push(char::from_u32(joined).unwrap_or('\u{FFFD}'));
        i += 1;
    }
    text
}

/// The sequence at the start of `bytes`, surrogates allowed, and its length;
/// U+FFFD and the length of its longest valid start when ill-formed.
fn decode_one(bytes: &[u8]) -> (u32, usize) {
    let first = bytes[0];
    let (length, mut unit) = match first {
        0x00..=0x7F => return (u32::from(first), 1),
        0xC2..=0xDF => (2, u32::from(first & 0x1F)),
        0xE0..=0xEF => (3, u32::from(first & 0x0F)),
        0xF0..=0xF4 => (4, u32::from(first & 0x07)),
        _ => return (REPLACEMENT, 1),
    };
    for i in 1..length {
        let (low, high) = match (i, first) {
            (1, 0xE0) => (0xA0, 0xBF),
            (1, 0xF0) => (0x90, 0xBF),
            (1, 0xF4) => (0x80, 0x8F),
            _ => (0x80, 0xBF),
        };
        match bytes.get(i) {
            Some(&byte) if (low..=high).contains(&byte) => unit = unit << 6 | u32::from(byte & 0x3F),
            _ => return (REPLACEMENT, i),
        }
    }
    (unit, length)
}

#[cfg(test)]
mod tests {
    #[test]
    fn each_byte_sequence() {
        let cases: &[(&[u8], &str)] = &[
            (b"Caf\xc3\xa9 \xe2\x98\x95", "Caf\u{e9} \u{2615}"),
            (b"\xed\xa0\xbd\xed\xb8\x80", "\u{1F600}"), // surrogate halves joined
            (b"\xf0\x9f\x98\x80", "\u{1F600}"),
            (b"A\xed\xa0\xbd", "A\u{FFFD}"),                   // a half alone
            (b"\xed\xb8\x80\xed\xa0\xbd", "\u{FFFD}\u{FFFD}"), // halves in the wrong order
            (b"\x80A\xc3", "\u{FFFD}A\u{FFFD}"),               // a stray continuation, a cut sequence
            (b"\xe2\x98", "\u{FFFD}"),
        ];
        for (raw, want) in cases {
            assert_eq!(super::decode(raw), *want, "{:?}", raw);
        }
    }
}
