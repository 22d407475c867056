// Varnet.Field on the table served to it: a text, a number, the source and a
// hardware ID;
// ArgumentException for a name the library does not know, also one that a
// NUL would shorten into a known one. Usage: FieldCheck.exe PRODUCT_NAME
using System;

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

    static void ExpectUnknown(string name)
    {
        try
        {
            Varnet.Field(name);
            Console.WriteLine("FAILED: Field(" + name.Replace("\0", "\\0") + ") did not throw");
            ++failed;
        }
        catch (ArgumentException)
        {
        }
    }

    static int Main(string[] args)
    {
        Expect("systemProductName", args[0]);
        Expect("chassisType", "10");
        Expect("source", "table");
        Expect("hardwareId3", "06febdfd-4024-5d8b-b9c9-5481e6db6e4d");
        ExpectUnknown("SystemProductName");
        ExpectUnknown("source\0x");
        ExpectUnknown(null);
        return failed == 0 ? 0 : 1;
    }
}
