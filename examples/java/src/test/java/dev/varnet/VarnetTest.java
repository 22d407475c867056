package dev.varnet;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

/**
 * The binding's checks, with no test framework: java -cp ... dev.varnet.VarnetTest SAMPLE.rsmb
 * [FIELD_LIST]. The library is the one VarnetLibrary.find() finds; FIELD_LIST, when given, is a
 * file of varnet-query --list-fields, which fieldNames() must equal; with the system property
 * varnet.servedSample the sample is served as this machine's.
 */
@SuppressWarnings("try") // closes a table twice on purpose
public final class VarnetTest {
    private static final List<String> failures = new ArrayList<>();

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok: " : "FAILED: ") + what);
        if (!ok) failures.add(what);
    }

    private static String unknownMessage(VarnetCall call) {
        try {
            return "answered " + call.run();
        } catch (IllegalArgumentException error) {
            return error.getMessage();
        }
    }

    interface VarnetCall {
        String run();
    }

    public static void main(String[] args) throws Exception {
        byte[] sample = Files.readAllBytes(Paths.get(args[0]));
        String[][] nearest = {
            {"systemmanufacturer", "systemManufacturer"}, {"HARDWAREID3", "hardwareId3"},
            {"family", "systemFamily"}, {"model", "computerModel"}, {"chasisType", "chassisType"},
            {"xyzzy", null}, {"ab", null}, {"systemManufacturer".repeat(10000), null},
        };
        for (String[] c : nearest) {
            String got = Names.nearest(c[0]);
            check(c[1] == null ? got == null : c[1].equals(got), "nearest name of " + c[0].substring(0, Math.min(30, c[0].length())) + ": " + got);
        }
        Object[][] decoded = {
            {new byte[] {'C', 'a', 'f', (byte) 0xc3, (byte) 0xa9}, "Caf\u00e9"},
            {new byte[] {(byte) 0xed, (byte) 0xa0, (byte) 0xbd, (byte) 0xed, (byte) 0xb8, (byte) 0x80}, "\uD83D\uDE00"},
            {new byte[] {(byte) 0xf0, (byte) 0x9f, (byte) 0x98, (byte) 0x80}, "\uD83D\uDE00"},
            {new byte[] {'A', (byte) 0xed, (byte) 0xa0, (byte) 0xbd}, "A\uFFFD"},
            {new byte[] {(byte) 0xed, (byte) 0xb8, (byte) 0x80, (byte) 0xed, (byte) 0xa0, (byte) 0xbd}, "\uFFFD\uFFFD"},
            {new byte[] {(byte) 0x80, 'A', (byte) 0xc3}, "\uFFFDA\uFFFD"},
        };
        for (Object[] c : decoded) {
            byte[] raw = Arrays.copyOf((byte[]) c[0], Text.BUFFER_SIZE);
            String got = Text.decode(raw, ((byte[]) c[0]).length);
            check(got.equals(c[1]), "decode " + Arrays.toString((byte[]) c[0]) + ": " + got);
        }
        if (args.length > 1) {
            List<String> want = Files.readAllLines(Paths.get(args[1]), StandardCharsets.UTF_8);
            check(Varnet.fieldNames().equals(want), "fieldNames() is varnet-query --list-fields: " + Varnet.fieldNames());
        }
        String[][] unknown = {
            {"SystemProductName", "did you mean 'systemProductName'?"},
            {"source\0x", "did you mean 'source'?"},
            {"xyzzy", "Varnet.fieldNames() lists them"},
            {"x".repeat(100000), "no field 'xxxxx"},
        };
        for (String[] c : unknown) {
            String message = unknownMessage(() -> Varnet.field(c[0]));
            check(message.contains(c[1]) && message.length() <= 160, "field(" + c[0].substring(0, Math.min(30, c[0].length())) + "): " + message);
        }
        try {
            Varnet.field(null);
            check(false, "field(null) throws");
        } catch (NullPointerException expected) {
            check(true, "field(null) throws NullPointerException");
        }
        if (System.getProperty("varnet.servedSample") != null) {
            check(Varnet.vendor().equals("Kestrel Firmware") && Varnet.model().equals("Kestrel K14 Caf\u00e9")
                    && Varnet.field("computerKind").equals("laptop")
                    && Varnet.hardwareIds().get(3).equals("06febdfd-4024-5d8b-b9c9-5481e6db6e4d"),
                    "the machine: " + Varnet.vendor() + " / " + Varnet.model());
        }
        try (DeviceTable table = Varnet.openTable(sample)) {
            Arrays.fill(sample, (byte) 0); // the table keeps no reference to them
            check(table.vendor().equals("Kestrel Firmware") && table.model().equals("Kestrel K14 Caf\u00e9")
                    && table.fields().get("computerMaker").equals("Kestrel Werkst\u00e4tten"),
                    "a table: " + table.vendor() + " / " + table.model());
            ExecutorService threads = Executors.newFixedThreadPool(8);
            List<Future<Boolean>> runs = new ArrayList<>();
            for (int i = 0; i < 8; ++i) {
                runs.add(threads.submit(() -> {
                    for (int j = 0; j < 200; ++j) {
                        if (!table.field("systemProductName").equals("Kestrel K14 Caf\u00e9")) return false;
                    }
                    return true;
                }));
            }
            boolean all = true;
            for (Future<Boolean> run : runs) all &= run.get();
            threads.shutdown();
            check(all, "eight threads on one table");
            check(unknownMessage(() -> table.field("chassistype")).contains("'chassisType'"), "a table's unknown name");
            table.close();
            try {
                table.field("source");
                check(false, "a closed table refuses");
            } catch (IllegalStateException expected) {
                check(true, "a closed table refuses");
            }
        }
        byte[] good = Files.readAllBytes(Paths.get(args[0]));
        for (byte[] bytes : new byte[][] {new byte[0], "not a table".getBytes(StandardCharsets.US_ASCII), Arrays.copyOf(good, good.length - 10)}) {
            check(unknownMessage(() -> Varnet.openTable(bytes).vendor()).contains("neither a saved firmware table"),
                    "openTable refuses " + bytes.length + " bytes");
        }
        System.out.println(failures.isEmpty() ? "all passed" : failures.size() + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
