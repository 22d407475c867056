// A program built against the NuGet package's Varnet.Net.dll, as a user's
// is: prints what it answers (a hardware ID among them), an unknown name's
// exception, the same table's answers held as bytes, and what the assembly
// is (its name, version, what it references, what it makes public).
// Usage: PackageCheck.exe [TABLE_FILE]
using System;
using System.IO;
using System.Linq;
using System.Reflection;

static class PackageCheck
{
    static int Main(string[] args)
    {
        try
        {
            Console.WriteLine("vendor: " + Varnet.Vendor());
            Console.WriteLine("model: " + Varnet.Model());
            Console.WriteLine("systemProductName: " + Varnet.Field("systemProductName"));
            Console.WriteLine("hardwareId3: " + Varnet.HardwareIds()[3]);
        }
        catch (DllNotFoundException error)
        {
            Console.Error.WriteLine("PackageCheck: " + error.Message);
            return 1;
        }
        try
        {
            Varnet.Field("SystemProductName");
            Console.WriteLine("unknown name: no exception");
        }
        catch (ArgumentException error)
        {
            Console.WriteLine("unknown name: " + error.GetType().Name);
        }
        if (args.Length == 1)
        {
            using (Varnet.Table table = Varnet.FromTable(File.ReadAllBytes(args[0])))
                Console.WriteLine("table: " + table.Vendor() + " / " + table.Model() + ", source " +
                                  table.Fields()["source"] + ", hardwareId3: " + table.HardwareIds()[3]);
        }
        Assembly assembly = typeof(Varnet).Assembly;
        Console.WriteLine("assembly: " + assembly.GetName().Name);
        Console.WriteLine("version: " + assembly.GetName().Version);
        Console.WriteLine("references: " +
                          string.Join(" ", assembly.GetReferencedAssemblies().Select(name => name.Name)));
        Console.WriteLine("public: " + string.Join(" ", typeof(Varnet)
                                                          .GetMethods(BindingFlags.Public | BindingFlags.Static)
                                                          .Select(method => method.Name)
                                                          .OrderBy(name => name, StringComparer.Ordinal)));
        Console.WriteLine("public of Varnet.Table: " +
                          string.Join(" ", typeof(Varnet.Table)
                                               .GetMethods(BindingFlags.Public | BindingFlags.Instance |
                                                           BindingFlags.DeclaredOnly)
                                               .Select(method => method.Name)
                                               .OrderBy(name => name, StringComparer.Ordinal)));
        return 0;
    }
}
