// A program built against the NuGet package's Varnet.Net.dll, as a user's
// is: prints what it answers (a hardware ID among them), an unknown name's
// exception, and what the assembly is (its name, version, what it references,
// what it makes public).
using System;
using System.Linq;
using System.Reflection;

static class PackageCheck
{
    static int Main()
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
        Assembly assembly = typeof(Varnet).Assembly;
        Console.WriteLine("assembly: " + assembly.GetName().Name);
        Console.WriteLine("version: " + assembly.GetName().Version);
        Console.WriteLine("references: " +
                          string.Join(" ", assembly.GetReferencedAssemblies().Select(name => name.Name)));
        Console.WriteLine("public: " + string.Join(" ", typeof(Varnet)
                                                          .GetMethods(BindingFlags.Public | BindingFlags.Static)
                                                          .Select(method => method.Name)
                                                          .OrderBy(name => name, StringComparer.Ordinal)));
        return 0;
    }
}
