package dev.varnet;

import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.List;
import java.util.Map;

/**
 * Which computer is this? The vendor and the model, and every other field of the firmware's
 * record (the SMBIOS table, or a board's device tree), as the Varnet library reads them.
 *
 * <pre>{@code
 * String vendor = Varnet.vendor();
 * String family = Varnet.field("systemFamily");
 * List<String> ids = Varnet.hardwareIds();
 * try (DeviceTable table = Varnet.openTable(Files.readAllBytes(path))) { table.model(); }
 * }</pre>
 *
 * The library is the one {@link VarnetLibrary#find()} finds, loaded on the first call that
 * succeeds.
 */
public final class Varnet {
    /** The version of Varnet this package was released with. */
    public static final String VERSION = "1.4.0";

    private static VarnetLibrary loaded;

    private Varnet() {}

    /** The library found, loaded on the first call that succeeds (a failure is tried again). */
    public static synchronized VarnetLibrary library() {
        if (loaded == null) loaded = VarnetLibrary.find();
        return loaded;
    }

    /** This computer's BIOS vendor, or "UNKNOWN". */
    public static String vendor() {
        return library().vendor();
    }

    /** This computer's system product name, or "PC". */
    public static String model() {
        return library().model();
    }

    /** This computer's field called {@code name} (see {@link VarnetLibrary#field(String)}). */
    public static String field(String name) {
        return library().field(name);
    }

    /** Every field of this computer that the library knows, in the library's order. */
    public static Map<String, String> fields() {
        return library().fields();
    }

    /** This computer's hardwareId0 to hardwareId14. */
    public static List<String> hardwareIds() {
        return library().hardwareIds();
    }

    /** The names a field call takes, in the library's order. */
    public static List<String> fieldNames() {
        return Names.FIELDS;
    }

    /** Decodes a table held as bytes (see {@link VarnetLibrary#openTable(byte[])}). */
    public static DeviceTable openTable(byte[] bytes) {
        return library().openTable(bytes);
    }

    /**
     * Prints the vendor and the model, then every field the library knows, one "name: text" a
     * line in UTF-8; this computer's, or with {@code --table FILE} a saved table's.
     */
    public static void main(String[] args) throws IOException {
        if (args.length != 0 && (args.length != 2 || !args[0].equals("--table"))) {
            System.err.println("usage: java -p varnet-" + VERSION + ".jar:jna.jar -m dev.varnet [--table FILE]");
            System.exit(2);
        }
        try {
            if (args.length == 0) {
                print(vendor(), model(), fields());
                return;
            }
            try (DeviceTable table = openTable(Files.readAllBytes(Paths.get(args[1])))) {
                print(table.vendor(), table.model(), table.fields());
            }
        } catch (UnsatisfiedLinkError | IllegalArgumentException | UnsupportedOperationException error) {
            System.err.println("varnet: " + error.getMessage());
            System.exit(1);
        }
    }

    private static void print(String vendor, String model, Map<String, String> fields) {
        StringBuilder out = new StringBuilder("vendor: " + vendor + "\nmodel: " + model + "\n");
        fields.forEach((name, value) -> out.append(name).append(value.isEmpty() ? ":" : ": " + value).append('\n'));
        // UTF-8 whatever the locale, as the library answers.
        PrintStream stdout = new PrintStream(new FileOutputStream(FileDescriptor.out), false, StandardCharsets.UTF_8);
        stdout.print(out);
        stdout.flush();
    }
}
