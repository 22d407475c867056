// Prints what Varnet answers on this computer.
using System;
using System.IO;
using System.Runtime.InteropServices;

static class Program
{
    [DllImport("kernel32", CharSet = CharSet.Unicode, SetLastError = true)]
    static extern bool SetDllDirectory(string path);

    // On Windows the DLL must match the process: a 64-bit process can't load
    // the 32-bit DLL, nor the reverse. With both shipped in x86\ and x86_64\
    // beside the program, point the search at the right one before the first
    // call. (Unity picks from its plugin folders itself.)
    static void ChooseWindowsDll()
    {
        if (Environment.OSVersion.Platform != PlatformID.Win32NT) return;
        string folder = Path.Combine(AppDomain.CurrentDomain.BaseDirectory,
                                     Environment.Is64BitProcess ? "x86_64" : "x86");
        if (Directory.Exists(folder)) SetDllDirectory(folder);
    }

    static int Main()
    {
        ChooseWindowsDll();
        try
        {
            Console.WriteLine("vendor: " + Varnet.Vendor());
            Console.WriteLine("model: " + Varnet.Model());
        }
        catch (DllNotFoundException error)
        {
            Console.Error.WriteLine("VarnetExample: " + error.Message);
            return 1;
        }
        return 0;
    }
}
