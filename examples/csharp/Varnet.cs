// Varnet from C#: which computer is this? The vendor and the model, and any
// other field of the firmware's record, as string.
// The same declarations serve .NET and Unity on Windows (varnet.dll) and Mono
// on Linux (libvarnet.so.1, mapped in VarnetExample.exe.config).
using System;
using System.Runtime.InteropServices;
using System.Text;

public static class Varnet
{
    // VARNET_BUFFER_SIZE in varnet.h: the longest answer and its NUL.
    public const int BufferSize = 1023;

    [DllImport("varnet", CallingConvention = CallingConvention.Cdecl)]
    static extern int GetDeviceVendor([Out] byte[] buffer);

    [DllImport("varnet", CallingConvention = CallingConvention.Cdecl)]
    static extern int GetDeviceModel([Out] byte[] buffer);

    // Since Varnet 1.1.0. The name goes as its UTF-8 bytes and a NUL, so no
    // code page can map it onto another name.
    [DllImport("varnet", CallingConvention = CallingConvention.Cdecl)]
    static extern int GetDeviceField(byte[] name, [Out] byte[] buffer);

    // The BIOS vendor, or "UNKNOWN".
    public static string Vendor()
    {
        var buffer = new byte[BufferSize];
        return Decode(buffer, GetDeviceVendor(buffer));
    }

    // The system product name, or "PC".
    public static string Model()
    {
        var buffer = new byte[BufferSize];
        return Decode(buffer, GetDeviceModel(buffer));
    }

    // The record's field called `name`, with no default ("" where the
    // firmware gave none). The names are those of varnet.h, case and all:
    // systemManufacturer, systemFamily, chassisType, systemSerialNumber,
    // systemUuid, source, ... ArgumentException for a name the library does
    // not know.
    public static string Field(string name)
    {
        if (name == null) throw new ArgumentNullException("name");
        var buffer = new byte[BufferSize];
        int length = name.IndexOf('\0') >= 0
            ? -1
            : GetDeviceField(Encoding.UTF8.GetBytes(name + "\0"), buffer);
        if (length < 0) throw new ArgumentException("Varnet has no field '" + name + "'", "name");
        return Decode(buffer, length);
    }

    // The answer's first `length` bytes as a string. The library encodes each
    // UTF-16 unit on its own, so a character beyond U+FFFF arrives as two
    // 3-byte sequences, one per surrogate half, which Encoding.UTF8 would turn
    // into U+FFFD. Decoding sequence by sequence into UTF-16 units keeps it
    // (and 4-byte sequences too).
    public static string Decode(byte[] bytes, int length)
    {
        length = Math.Max(0, Math.Min(length, Math.Min(bytes.Length, BufferSize - 1)));
        var text = new StringBuilder(length);
        for (int at = 0; at < length;)
        {
            int lead = bytes[at];
            int follow = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
            int code = follow == 0 ? lead : lead & (0x3F >> follow);
            bool whole = (lead < 0x80 || follow > 0) && at + follow < length;
            for (int i = 1; whole && i <= follow; ++i)
            {
                whole = (bytes[at + i] & 0xC0) == 0x80;
                code = (code << 6) | (bytes[at + i] & 0x3F);
            }
            if (!whole || code > 0x10FFFF)
            {
                text.Append('\uFFFD');
                at += 1;
                continue;
            }
            if (code > 0xFFFF)
                text.Append(char.ConvertFromUtf32(code));
            else
                text.Append((char)code);
            at += follow + 1;
        }
        return text.ToString();
    }
}
