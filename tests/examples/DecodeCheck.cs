// Varnet.Decode on what the library sends (UTF-8, a surrogate half per
// sequence) and on what it never should, which must still come out bounded.
using System;
using System.Text;

static class DecodeCheck
{
    static string Hex(string text)
    {
        var hex = new StringBuilder();
        foreach (char unit in text) hex.AppendFormat("{0:X4} ", (int)unit);
        return hex.ToString();
    }

    static int Main()
    {
        var cases = new[] {
            new { Name = "ASCII and 2-byte", Bytes = new byte[] { 0x43, 0x61, 0x66, 0xC3, 0xA9 },
                  Length = 5, Want = "Caf\u00E9" },
            new { Name = "3-byte", Bytes = new byte[] { 0xE2, 0x98, 0x95 }, Length = 3, Want = "\u2615" },
            new { Name = "surrogate halves joined", Bytes = new byte[] { 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80 },
                  Length = 6, Want = "\uD83D\uDE00" },
            new { Name = "4-byte", Bytes = new byte[] { 0xF0, 0x9F, 0x98, 0x80 }, Length = 4,
                  Want = "\uD83D\uDE00" },
            new { Name = "a half alone stays", Bytes = new byte[] { 0x41, 0xED, 0xA0, 0xBD }, Length = 4,
                  Want = "A\uD83D" },
            new { Name = "stray continuation", Bytes = new byte[] { 0x80, 0x41 }, Length = 2,
                  Want = "\uFFFDA" },
            new { Name = "lead without continuation", Bytes = new byte[] { 0xC3, 0x41 }, Length = 2,
                  Want = "\uFFFDA" },
            new { Name = "sequence cut by the length", Bytes = new byte[] { 0x41, 0xE2, 0x98, 0x95 },
                  Length = 3, Want = "A\uFFFD\uFFFD" },
            new { Name = "beyond U+10FFFF", Bytes = new byte[] { 0xF7, 0xBF, 0xBF, 0xBF }, Length = 4,
                  Want = "\uFFFD\uFFFD\uFFFD\uFFFD" },
            new { Name = "negative length", Bytes = new byte[] { 0x41 }, Length = -1, Want = "" },
            new { Name = "length past the buffer", Bytes = new byte[] { 0x41 }, Length = 5000,
                  Want = "A" + new string('\0', Varnet.BufferSize - 2) },
        };
        int failed = 0;
        foreach (var c in cases)
        {
            var buffer = new byte[Varnet.BufferSize];
            Array.Copy(c.Bytes, buffer, c.Bytes.Length);
            string got = Varnet.Decode(buffer, c.Length);
            if (got == c.Want) continue;
            Console.WriteLine("FAILED: Decode, " + c.Name + ": got " + Hex(got) + "wanted " + Hex(c.Want));
            ++failed;
        }
        return failed == 0 ? 0 : 1;
    }
}
