// Varnet from C#: which computer is this? The vendor and the model, and any
// other field of the firmware's record, as string.
// The same declarations serve .NET and Unity on Windows (varnet.dll) and Mono
// on Linux (libvarnet.so.1, mapped in VarnetExample.exe.config). Built alone
// it is the NuGet package's Varnet.Net.dll: it uses only what .NET Standard 2.0
// has, and its /// comments are the package's Varnet.Net.xml.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;
using Microsoft.Win32.SafeHandles;

/// <summary>
/// Which computer is this: the answers of the native Varnet library, read from
/// the machine's SMBIOS firmware table once, on the first call, and kept. Any
/// thread may call any method at any time.
/// </summary>
public static class Varnet
{
    /// <summary>
    /// The bytes of the buffer each answer is written into: the longest
    /// answer, 1022 bytes of UTF-8, and its NUL (VARNET_BUFFER_SIZE in varnet.h).
    /// </summary>
    public const int BufferSize = 1023;

    /// <summary>The number of hardware IDs, hardwareId0 to hardwareId14.</summary>
    public const int HardwareIdCount = 15;

    // The names GetDeviceField takes, in the library's order. The library
    // lists them nowhere a program can ask, so the binding keeps its own
    // list; the tests hold it equal to varnet-query --list-fields.
    static readonly string[] Names = {
        "smbiosMajorVersion", "smbiosMinorVersion", "dmiRevision",
        "biosVendor", "biosVersion", "biosReleaseDate", "biosRelease", "ecFirmwareRelease",
        "systemManufacturer", "systemProductName", "systemVersion", "systemSerialNumber",
        "systemUuid", "systemSkuNumber", "systemFamily",
        "boardManufacturer", "boardProduct", "boardVersion", "boardSerialNumber",
        "boardAssetTag", "boardLocationInChassis",
        "chassisManufacturer", "chassisType", "chassisVersion", "chassisSerialNumber",
        "chassisAssetTag", "chassisSkuNumber",
        "oemString1", "oemString2", "oemString3", "oemString4",
        "source",
        "computerMaker", "computerModel", "computerName",
        "hardwareId0", "hardwareId1", "hardwareId2", "hardwareId3", "hardwareId4",
        "hardwareId5", "hardwareId6", "hardwareId7", "hardwareId8", "hardwareId9",
        "hardwareId10", "hardwareId11", "hardwareId12", "hardwareId13", "hardwareId14",
        "virtualization", "computerKind", "identitySource",
    };

    // Beyond any name: not worth comparing, and cut short in a message.
    const int LongestShown = 64;

    [DllImport("varnet", CallingConvention = CallingConvention.Cdecl)]
    static extern int GetDeviceVendor([Out] byte[] buffer);

    [DllImport("varnet", CallingConvention = CallingConvention.Cdecl)]
    static extern int GetDeviceModel([Out] byte[] buffer);

    // Since Varnet 1.1.0. The name goes as its UTF-8 bytes and a NUL, so no
    // code page can map it onto another name.
    [DllImport("varnet", CallingConvention = CallingConvention.Cdecl)]
    static extern int GetDeviceField(byte[] name, [Out] byte[] buffer);

    // Since Varnet 1.4.0: a table held as bytes.
    [DllImport("varnet", CallingConvention = CallingConvention.Cdecl)]
    static extern int OpenDeviceTable(byte[] bytes, UIntPtr size, out TableHandle table);

    [DllImport("varnet", CallingConvention = CallingConvention.Cdecl)]
    static extern int GetTableField(TableHandle table, byte[] name, [Out] byte[] buffer);

    [DllImport("varnet", CallingConvention = CallingConvention.Cdecl)]
    static extern void CloseDeviceTable(IntPtr table);

    const int TableNoMemory = -2;  // VARNET_TABLE_NO_MEMORY; VARNET_TABLE_UNKNOWN_FORMAT is -1

    // The decoded table, freed once: on Dispose, or when it is collected,
    // never while a call is using it.
    internal sealed class TableHandle : SafeHandleZeroOrMinusOneIsInvalid
    {
        TableHandle() : base(true) { }

        protected override bool ReleaseHandle()
        {
            CloseDeviceTable(handle);
            return true;
        }
    }

    /// <summary>The BIOS vendor (SMBIOS type 0), or "UNKNOWN".</summary>
    /// <exception cref="DllNotFoundException">The native library does not load; the message
    /// says which file was looked for, and where.</exception>
    public static string Vendor()
    {
        var buffer = new byte[BufferSize];
        return Decode(buffer, Call(GetDeviceVendor, buffer));
    }

    /// <summary>The system product name (SMBIOS type 1), or "PC".</summary>
    /// <exception cref="DllNotFoundException">The native library does not load.</exception>
    public static string Model()
    {
        var buffer = new byte[BufferSize];
        return Decode(buffer, Call(GetDeviceModel, buffer));
    }

    /// <summary>
    /// The field called <paramref name="name"/>, with no default: "" where the
    /// firmware gave none. Among them systemManufacturer, systemFamily,
    /// chassisType ("10"), systemSerialNumber, systemUuid, source, and what the
    /// library derives: computerMaker and computerModel (the maker and model
    /// as a person names them), computerName (the two as one line, since
    /// 1.4.0), hardwareId0 to hardwareId14, virtualization (a hypervisor's
    /// word, "none" where the table or tree names none, "" where nothing
    /// could be read) and computerKind.
    /// </summary>
    /// <param name="name">A name of <see cref="FieldNames"/>, case and all.</param>
    /// <returns>The field's text.</returns>
    /// <exception cref="ArgumentNullException"><paramref name="name"/> is null.</exception>
    /// <exception cref="ArgumentException">The library knows no field of that name; the
    /// message names the nearest one.</exception>
    /// <exception cref="EntryPointNotFoundException">The library is older than 1.1.0.</exception>
    /// <exception cref="DllNotFoundException">The native library does not load.</exception>
    public static string Field(string name)
    {
        return FieldOf(GetDeviceField, name, "GetDeviceField needs Varnet 1.1.0 or later");
    }

    // Field `name` through `export`, as Field gives it.
    static string FieldOf(Func<byte[], byte[], int> export, string name, string needs)
    {
        if (name == null) throw new ArgumentNullException("name");
        var buffer = new byte[BufferSize];
        int length = name.IndexOf('\0') >= 0
            ? -1
            : Call(answer => export(Encoding.UTF8.GetBytes(name + "\0"), answer), buffer, needs);
        if (length < 0) throw new ArgumentException(UnknownField(name), "name");
        return Decode(buffer, length);
    }

    /// <summary>
    /// Decodes a firmware table that the program holds as bytes (one collected
    /// from another machine, say), with no firmware read and no rights needed:
    /// a saved table in the layout that Windows' GetSystemFirmwareTable('RSMB')
    /// returns (an 8-byte header, then the structures), or on Linux a
    /// flattened device tree (a .dtb). The bytes are not kept. Since Varnet 1.4.0.
    /// </summary>
    /// <param name="bytes">The table's bytes.</param>
    /// <returns>The table, whose calls answer as the machine's do on the machine
    /// whose firmware gave it; dispose of it when done.</returns>
    /// <exception cref="ArgumentNullException"><paramref name="bytes"/> is null.</exception>
    /// <exception cref="ArgumentException">The bytes are neither a table nor (on Linux)
    /// a device tree.</exception>
    /// <exception cref="OutOfMemoryException">Memory is too short to decode it.</exception>
    /// <exception cref="EntryPointNotFoundException">The library is older than 1.4.0.</exception>
    /// <exception cref="DllNotFoundException">The native library does not load.</exception>
    public static Table FromTable(byte[] bytes)
    {
        if (bytes == null) throw new ArgumentNullException("bytes");
        TableHandle handle = null;
        int status = Call(unused => OpenDeviceTable(bytes, new UIntPtr((uint)bytes.Length), out handle),
                          null, "OpenDeviceTable needs Varnet 1.4.0 or later");
        if (status == 0) return new Table(handle);
        if (handle != null) handle.Dispose();
        if (status == TableNoMemory) throw new OutOfMemoryException("no memory to decode the table");
        throw new ArgumentException("neither a saved SMBIOS table nor a device tree (" + bytes.Length +
                                    " bytes)", "bytes");
    }

    /// <summary>
    /// A firmware table held as bytes, decoded by <see cref="FromTable"/>: the
    /// machine's calls, answered for that table. It never changes, and any
    /// thread may call it at any time; once disposed, its calls throw
    /// ObjectDisposedException.
    /// </summary>
    public sealed class Table : IDisposable
    {
        readonly TableHandle handle;

        internal Table(TableHandle handle)
        {
            this.handle = handle;
        }

        /// <summary>The table's BIOS vendor, or "UNKNOWN".</summary>
        /// <exception cref="ObjectDisposedException">The table is disposed.</exception>
        public string Vendor()
        {
            string vendor = Field("biosVendor");
            return vendor.Length != 0 ? vendor : "UNKNOWN";
        }

        /// <summary>The table's system product name, or "PC".</summary>
        /// <exception cref="ObjectDisposedException">The table is disposed.</exception>
        public string Model()
        {
            string model = Field("systemProductName");
            return model.Length != 0 ? model : "PC";
        }

        /// <summary>The table's field called <paramref name="name"/>, as
        /// <see cref="Varnet.Field"/> gives the machine's.</summary>
        /// <param name="name">A name of <see cref="FieldNames"/>, case and all.</param>
        /// <returns>The field's text.</returns>
        /// <exception cref="ArgumentNullException"><paramref name="name"/> is null.</exception>
        /// <exception cref="ArgumentException">The library knows no field of that name; the
        /// message names the nearest one.</exception>
        /// <exception cref="ObjectDisposedException">The table is disposed.</exception>
        public string Field(string name)
        {
            return FieldOf((bytes, buffer) => GetTableField(handle, bytes, buffer), name,
                           "GetTableField needs Varnet 1.4.0 or later");
        }

        /// <summary>Every field the library knows, by name, in the library's order.</summary>
        /// <returns>A new dictionary, which the caller may change.</returns>
        /// <exception cref="ObjectDisposedException">The table is disposed.</exception>
        public Dictionary<string, string> Fields()
        {
            var fields = new Dictionary<string, string>();
            var buffer = new byte[BufferSize];
            foreach (string name in Names)
            {
                int length = GetTableField(handle, Encoding.UTF8.GetBytes(name + "\0"), buffer);
                if (length >= 0) fields[name] = Decode(buffer, length);
            }
            return fields;
        }

        /// <summary>The table's hardware IDs, as <see cref="Varnet.HardwareIds"/> gives the
        /// machine's.</summary>
        /// <returns>A new array of <see cref="HardwareIdCount"/> texts.</returns>
        /// <exception cref="ObjectDisposedException">The table is disposed.</exception>
        public string[] HardwareIds()
        {
            var ids = new string[HardwareIdCount];
            for (int i = 0; i < ids.Length; ++i) ids[i] = Field("hardwareId" + i);
            return ids;
        }

        /// <summary>Frees the decoded table, once no call is using it.</summary>
        public void Dispose()
        {
            handle.Dispose();
        }
    }

    /// <summary>The names <see cref="Field"/> takes, in the library's order.</summary>
    /// <returns>A new array, which the caller may change.</returns>
    public static string[] FieldNames()
    {
        return (string[])Names.Clone();
    }

    /// <summary>
    /// The hardware IDs that Windows computes and driver and firmware packages
    /// target, hardwareId0 to hardwareId14: lower-case 8-4-4-4-12, "" for one
    /// whose parts the firmware lacks.
    /// </summary>
    /// <returns>A new array of <see cref="HardwareIdCount"/> texts.</returns>
    /// <exception cref="ArgumentException">The library is older than 1.2.0.</exception>
    /// <exception cref="DllNotFoundException">The native library does not load.</exception>
    public static string[] HardwareIds()
    {
        var ids = new string[HardwareIdCount];
        for (int i = 0; i < ids.Length; ++i) ids[i] = Field("hardwareId" + i);
        return ids;
    }

    static string UnknownField(string name)
    {
        string shown = name.Length <= LongestShown ? name : name.Substring(0, LongestShown - 3) + "...";
        shown = "'" + shown.Replace("\0", "\\0") + "'";
        if (Array.IndexOf(Names, name) >= 0) return shown + " is a field of a newer Varnet than the library loaded";
        string nearest = NearestName(name);
        return "Varnet has no field " + shown +
               (nearest == null ? " (Varnet.FieldNames() lists them)" : ": did you mean '" + nearest + "'?");
    }

    // The same name but for case; else the first that holds it; else one at
    // most two edits away.
    static string NearestName(string name)
    {
        if (name.Length > LongestShown) return null;
        foreach (string known in Names)
            if (string.Equals(known, name, StringComparison.OrdinalIgnoreCase)) return known;
        foreach (string known in Names)
            if (name.Length >= 3 && known.IndexOf(name, StringComparison.OrdinalIgnoreCase) >= 0) return known;
        string nearest = null;
        int fewest = 3;
        foreach (string known in Names)
        {
            int edits = Edits(name.ToLowerInvariant(), known.ToLowerInvariant());
            if (edits >= fewest) continue;
            nearest = known;
            fewest = edits;
        }
        return nearest;
    }

    // The Levenshtein distance, one row at a time.
    static int Edits(string a, string b)
    {
        var row = new int[b.Length + 1];
        for (int j = 0; j <= b.Length; ++j) row[j] = j;
        for (int i = 1; i <= a.Length; ++i)
        {
            int diagonal = row[0];
            row[0] = i;
            for (int j = 1; j <= b.Length; ++j)
            {
                int above = row[j];
                row[j] = Math.Min(Math.Min(row[j] + 1, row[j - 1] + 1), diagonal + (a[i - 1] == b[j - 1] ? 0 : 1));
                diagonal = above;
            }
        }
        return row[b.Length];
    }

    // The loader's own exceptions name only "varnet": these also say which
    // file was looked for, and where.
    static int Call(Func<byte[], int> export, byte[] buffer,
                    string needs = "GetDeviceField needs Varnet 1.1.0 or later")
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
                "the Varnet library loaded lacks a function: " + needs + " (" + error.Message + ")", error);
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
