// Varnet from C#: which computer is this? The vendor and the model, and any
// other field of the firmware's record, as string.
// The same declarations serve .NET and Unity on Windows (varnet.dll) and Mono
// on Linux (libvarnet.so.1, mapped in VarnetExample.exe.config). Built alone
// it is the NuGet package's Varnet.dll: it uses only what .NET Standard 2.0
// has.
using System;
using System.IO;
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

    // The BIOS vendor, or "UNKNOWN". DllNotFoundException, saying where the
    // library was looked for, when it does not load.
    public static string Vendor()
    {
        var buffer = new byte[BufferSize];
        return Decode(buffer, Call(GetDeviceVendor, buffer));
    }

    // The system product name, or "PC".
    public static string Model()
    {
        var buffer = new byte[BufferSize];
        return Decode(buffer, Call(GetDeviceModel, buffer));
    }

    // The record's field called `name`, with no default ("" where the
    // firmware gave none). The names are those of varnet.h, case and all:
    // systemManufacturer, systemFamily, chassisType, systemSerialNumber,
    // systemUuid, source, ... ArgumentException for a name the library does
    // not know; EntryPointNotFoundException from a library older than 1.1.0.
    public static string Field(string name)
    {
        if (name == null) throw new ArgumentNullException("name");
        var buffer = new byte[BufferSize];
        int length = name.IndexOf('\0') >= 0
            ? -1
            : Call(answer => GetDeviceField(Encoding.UTF8.GetBytes(name + "\0"), answer), buffer);
        if (length < 0) throw new ArgumentException("Varnet has no field '" + name + "'", "name");
        return Decode(buffer, length);
    }

    // The loader's own exceptions name only "varnet": these also say which
    // file was looked for, and where.
    static int Call(Func<byte[], int> export, byte[] buffer)
    {
        try
        {
            return export(buffer);
        }
        catch (DllNotFoundException error)
        {
            throw new DllNotFoundException("cannot load Varnet: looked for " + WhereLookedFor() +
                                           " (" + error.Message + ")", error);
        }
        catch (EntryPointNotFoundException error)
        {
            throw new EntryPointNotFoundException(
                "the Varnet library loaded lacks a function: GetDeviceField needs Varnet 1.1.0 or later (" +
                error.Message + ")", error);
        }
    }

    static string WhereLookedFor()
    {
        string program = AppDomain.CurrentDomain.BaseDirectory;
        if (Path.DirectorySeparatorChar == '\\')
            return "varnet.dll of this process's machine (" +
                   (IntPtr.Size == 8 ? "x64 or ARM64" : "x86, the 32-bit DLL") + ") beside the program in " +
                   program + ", in runtimes\\win-<rid>\\native as a .NET app's .deps.json names it, " +
                   "then in the system's DLL search (the system folders, PATH)";
        return "libvarnet.so (or the file a dllmap in the program's .config names) beside the program in " +
               program + ", in runtimes/linux-<rid>/native as a .NET app's .deps.json names it, in Mono's " +
               "library folder, then in the system's search (LD_LIBRARY_PATH, the loader's cache)";
    }

    // The answer's first `length` bytes as a string. The library encodes each
    // UTF-16 unit on its own, so a character beyond U+FFFF arrives as two
    // 3-byte sequences, one per surrogate half, which Encoding.UTF8 would turn
    // into U+FFFD. Decoding sequence by sequence into UTF-16 units keeps it
    // (and 4-byte sequences too).
    internal static string Decode(byte[] bytes, int length)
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
