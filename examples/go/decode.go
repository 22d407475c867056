package varnet

import "unicode/utf8"

// decodeText is the first length bytes of an answer as a string.
//
// The library encodes each UTF-16 unit on its own, so a character beyond
// U+FFFF arrives as two 3-byte sequences, one per surrogate half, which Go's
// UTF-8 rejects. The halves are joined; a half left alone becomes U+FFFD,
// as does each ill-formed sequence.
func decodeText(buffer []byte, length int) string {
	if length < 0 {
		length = 0
	}
	if length > len(buffer)-1 {
		length = len(buffer) - 1
	}
	raw := buffer[:length]
	if utf8.Valid(raw) {
		return string(raw)
	}
	units := make([]rune, 0, len(raw))
	for i := 0; i < len(raw); {
		r, size := decodeOne(raw[i:])
		units = append(units, r)
		i += size
	}
	out := make([]rune, 0, len(units))
	for i := 0; i < len(units); i++ {
		r := units[i]
		switch {
		case r >= 0xD800 && r <= 0xDBFF && i+1 < len(units) && units[i+1] >= 0xDC00 && units[i+1] <= 0xDFFF:
			out = append(out, 0x10000+(r-0xD800)<<10+(units[i+1]-0xDC00))
			i++
		case r >= 0xD800 && r <= 0xDFFF:
			out = append(out, utf8.RuneError)
		default:
			out = append(out, r)
		}
	}
	return string(out)
}

// decodeOne is the sequence at the start of b, surrogates allowed, and its
// length; U+FFFD and the length of its longest valid start when ill-formed.
func decodeOne(b []byte) (rune, int) {
	first := b[0]
	var length int
	var r rune
	switch {
	case first < 0x80:
		return rune(first), 1
	case first >= 0xC2 && first <= 0xDF:
		length, r = 2, rune(first&0x1F)
	case first >= 0xE0 && first <= 0xEF:
		length, r = 3, rune(first&0x0F)
	case first >= 0xF0 && first <= 0xF4:
		length, r = 4, rune(first&0x07)
	default:
		return utf8.RuneError, 1
	}
	for i := 1; i < length; i++ {
		low, high := byte(0x80), byte(0xBF)
		if i == 1 {
			switch first {
			case 0xE0:
				low = 0xA0
			case 0xF0:
				low = 0x90
			case 0xF4:
				high = 0x8F
			}
		}
		if i >= len(b) || b[i] < low || b[i] > high {
			return utf8.RuneError, i
		}
		r = r<<6 | rune(b[i]&0x3F)
	}
	return r, length
}
