// Varnet.Field on the table served to it: a text, a number, the source and a
// hardware ID; FieldNames() and HardwareIds() as varnet-query gives them;
// ArgumentException for a name the library does not know, also one that a
// NUL would shorten into a known one, naming the nearest name.
// Usage: FieldCheck.exe PRODUCT_NAME FIELD_NAMES_FILE HARDWARE_IDS_FILE
//        FieldCheck.exe --older (on a library that knows no name since 1.2.0)
using System;
using System.IO;
using System.Linq;

static class FieldCheck
{
    static int failed = 0;

    static void Expect(string name, string want)
    {
        string got = Varnet.Field(name);
        if (got == want) return;
        Console.WriteLine("FAILED: Field(" + name + "): got '" + got + "', wanted '" + want + "'");
        ++failed;
    }

    static void ExpectLines(string what, string[] got, string file)
    {
        string[] want = File.ReadAllLines(file);
        if (got.SequenceEqual(want)) return;
        Console.WriteLine("FAILED: " + what + ": got " + string.Join(" ", got) + ", wanted " + string.Join(" ", want));
        ++failed;
    }

    // Throws ArgumentException whose message holds `want` and stays short.
    static void ExpectUnknown(string name, string want)
    {
        string shown = name == null ? "null" : name.Substring(0, Math.Min(name.Length, 30)).Replace("\0", "\\0");
        try
        {
            Varnet.Field(name);
            Console.WriteLine("FAILED: Field(" + shown + ") did not throw");
        }
        catch (ArgumentException error)
        {
            string message = error.Message.Split('\n')[0];
            if (message.Contains(want) && message.Length <= 160) return;
            Console.WriteLine("FAILED: Field(" + shown + "): " + message.Substring(0, Math.Min(message.Length, 200)));
        }
        ++failed;
    }

    static int Main(string[] args)
    {
        if (args[0] == "--older")
        {
            ExpectUnknown("computerMaker", "'computerMaker' is a field of a newer Varnet than the library loaded");
            return failed == 0 ? 0 : 1;
        }
        Expect("systemProductName", args[0]);
        Expect("chassisType", "10");
        Expect("source", "table");
        Expect("hardwareId3", "06febdfd-4024-5d8b-b9c9-5481e6db6e4d");
        ExpectLines("FieldNames()", Varnet.FieldNames(), args[1]);
        ExpectLines("HardwareIds()", Varnet.HardwareIds(), args[2]);
        ExpectUnknown("SystemProductName", "did you mean 'systemProductName'?");
        ExpectUnknown("HARDWAREID3", "did you mean 'hardwareId3'?");
        ExpectUnknown("family", "did you mean 'systemFamily'?");
        ExpectUnknown("model", "did you mean 'computerModel'?");
        ExpectUnknown("chasisType", "did you mean 'chassisType'?");
        ExpectUnknown("source\0x", "did you mean 'source'?");
        ExpectUnknown("xyzzy", "Varnet.FieldNames() lists them");
        ExpectUnknown(string.Concat(Enumerable.Repeat("systemManufacturer", 100000)), "lists them");
        ExpectUnknown(null, "");
        return failed == 0 ? 0 : 1;
    }
}
