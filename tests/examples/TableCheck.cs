// Varnet.FromTable on files held as bytes: each file's Fields(), and its
// Vendor(), Model() and HardwareIds() as pseudo-fields, written as
// "FILE<TAB>NAME<TAB>UTF-8 in hex" lines for the test to compare with
// varnet-query's JSON; then what is no table, a disposed table and bad names.
// Usage: TableCheck.exe TABLE...   TableCheck.exe --older TABLE
using System;
using System.IO;
using System.Text;

static class TableCheck
{
    static int failed = 0;

    static void Line(string file, string name, string text)
    {
        Console.WriteLine(file + "\t" + name + "\t" + BitConverter.ToString(Encoding.UTF8.GetBytes(text)).Replace("-", ""));
    }

    // `action` throws exactly `T`, with `want` in its message.
    static void Throws<T>(string what, Action action, string want = "") where T : Exception
    {
        try
        {
            action();
            Console.Error.WriteLine("FAILED: " + what + " did not throw");
        }
        catch (Exception error)
        {
            if (error.GetType() == typeof(T) && error.Message.Contains(want)) return;
            Console.Error.WriteLine("FAILED: " + what + ": " + error.GetType().Name + ": " + error.Message);
        }
        ++failed;
    }

    static int Main(string[] args)
    {
        if (args[0] == "--older")
        {
            Throws<EntryPointNotFoundException>("FromTable on a library older than 1.4.0",
                () => Varnet.FromTable(File.ReadAllBytes(args[1])), "OpenDeviceTable needs Varnet 1.4.0 or later");
            return failed == 0 ? 0 : 1;
        }
        foreach (string file in args)
        {
            using (Varnet.Table table = Varnet.FromTable(File.ReadAllBytes(file)))
            {
                foreach (var field in table.Fields()) Line(file, field.Key, field.Value);
                Line(file, "Vendor()", table.Vendor());
                Line(file, "Model()", table.Model());
                Line(file, "HardwareIds()", string.Join(",", table.HardwareIds()));
            }
        }
        byte[] sample = File.ReadAllBytes(args[0]);
        Throws<ArgumentNullException>("FromTable(null)", () => Varnet.FromTable(null));
        Throws<ArgumentException>("FromTable of no bytes", () => Varnet.FromTable(new byte[0]), "neither");
        Throws<ArgumentException>("FromTable of a cut header", () => Varnet.FromTable(new byte[7]), "neither");
        var cut = new byte[sample.Length - 1];
        Array.Copy(sample, cut, cut.Length);
        Throws<ArgumentException>("FromTable of a header longer than its bytes", () => Varnet.FromTable(cut), "neither");
        Varnet.Table opened = Varnet.FromTable(sample);
        Throws<ArgumentException>("Field of an unknown name", () => opened.Field("SystemProductName"),
                                  "did you mean 'systemProductName'?");
        Throws<ArgumentNullException>("Field(null)", () => opened.Field(null));
        opened.Dispose();
        opened.Dispose();  // again: nothing
        Throws<ObjectDisposedException>("Field of a disposed table", () => opened.Field("source"));
        Throws<ObjectDisposedException>("Fields of a disposed table", () => opened.Fields());
        return failed == 0 ? 0 : 1;
    }
}
