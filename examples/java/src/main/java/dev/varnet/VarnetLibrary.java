package dev.varnet;

import com.sun.jna.Function;
import com.sun.jna.Native;
import com.sun.jna.NativeLibrary;
import com.sun.jna.Pointer;
import com.sun.jna.ptr.PointerByReference;
import java.net.URISyntaxException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Objects;

/**
 * A loaded Varnet library, through JNA; it stays loaded. {@link Varnet} answers through the one
 * that {@link #find()} finds.
 */
public final class VarnetLibrary {
    private static final int TABLE_UNKNOWN_FORMAT = -1;
    private static final int TABLE_NO_MEMORY = -2;

    private final String path;
    private final Function vendor;
    private final Function model;
    private final Function field;
    private final Function openTable;
    final Function tableField;
    final Function closeTable;

    private VarnetLibrary(String path, NativeLibrary library) {
        this.path = path;
        vendor = library.getFunction("GetDeviceVendor");
        model = library.getFunction("GetDeviceModel");
        field = optional(library, "GetDeviceField");
        openTable = optional(library, "OpenDeviceTable");
        tableField = optional(library, "GetTableField");
        closeTable = optional(library, "CloseDeviceTable");
    }

    private static Function optional(NativeLibrary library, String name) {
        try {
            return library.getFunction(name);
        } catch (UnsatisfiedLinkError missing) {
            return null;
        }
    }

    /**
     * Loads the library at {@code path}.
     *
     * @throws UnsatisfiedLinkError when it does not load, or is no Varnet
     */
    public static VarnetLibrary open(Path path) {
        return load(Collections.singletonList(path.toString()));
    }

    /**
     * Finds and loads the library, anew on each call: the system property {@code varnet.library}
     * or the environment variable {@code VARNET_LIBRARY}, else the library beside this jar, else
     * the one of the install the jar lies in ({@code lib/} two folders above it, as in {@code
     * share/java/}), else the system's search: {@code libvarnet.so.1}, then {@code libvarnet.so}
     * ({@code varnet.dll} on Windows).
     *
     * @throws UnsatisfiedLinkError when none loads, saying why for each file tried
     */
    public static VarnetLibrary find() {
        return load(candidates());
    }

    private static List<String> candidates() {
        String given = System.getProperty("varnet.library", System.getenv("VARNET_LIBRARY"));
        if (given != null && !given.isEmpty()) return Collections.singletonList(given);
        boolean windows = System.getProperty("os.name", "").startsWith("Windows");
        String[] names = windows ? new String[] {"varnet.dll"} : new String[] {"libvarnet.so.1", "libvarnet.so"};
        List<String> files = new ArrayList<>();
        Path jar = jarFolder();
        if (jar != null) {
            Path install = jar.resolve("..").resolve("..").resolve(windows ? "bin" : "lib").normalize();
            for (Path folder : new Path[] {jar, install}) {
                // Only files that are there: a search by bare name then reports why it failed.
                for (String name : names) {
                    if (Files.isRegularFile(folder.resolve(name))) files.add(folder.resolve(name).toString());
                }
            }
        }
        Collections.addAll(files, names);
        return files;
    }

    private static Path jarFolder() {
        try {
            Path code = Paths.get(VarnetLibrary.class.getProtectionDomain().getCodeSource().getLocation().toURI());
            return Files.isRegularFile(code) ? code.toAbsolutePath().getParent() : null;
        } catch (URISyntaxException | RuntimeException unknown) {
            return null;
        }
    }

    private static VarnetLibrary load(List<String> names) {
        StringBuilder reasons = new StringBuilder();
        for (String name : names) {
            try {
                return new VarnetLibrary(name, NativeLibrary.getInstance(name));
            } catch (UnsatisfiedLinkError error) {
                String reason = String.valueOf(error.getMessage()).replace(System.lineSeparator(), " ");
                reasons.append(reasons.length() == 0 ? "" : "; ").append(name).append(": ").append(reason);
            }
        }
        throw new UnsatisfiedLinkError("cannot load Varnet: " + reasons);
    }

    /** The file or name the library was loaded from. */
    public String path() {
        return path;
    }

    /** The BIOS vendor, or "UNKNOWN". */
    public String vendor() {
        byte[] buffer = new byte[Text.BUFFER_SIZE];
        return Text.decode(buffer, vendor.invokeInt(new Object[] {buffer}));
    }

    /** The system product name, or "PC". */
    public String model() {
        byte[] buffer = new byte[Text.BUFFER_SIZE];
        return Text.decode(buffer, model.invokeInt(new Object[] {buffer}));
    }

    /**
     * The record's field called {@code name}, "" where the firmware gave none.
     *
     * @throws IllegalArgumentException for a name the library does not know, naming the nearest
     * @throws UnsupportedOperationException when the library is older than 1.1.0
     */
    public String field(String name) {
        if (field == null) {
            throw new UnsupportedOperationException("this Varnet library is older than 1.1.0: it has no GetDeviceField");
        }
        return ask(field, null, name);
    }

    /** Every field the library knows, in the library's order. */
    public Map<String, String> fields() {
        return allFields(this::field);
    }

    /** hardwareId0 to hardwareId14 ("" for one whose parts the firmware lacks). */
    public List<String> hardwareIds() {
        return hardwareIds(this::field);
    }

    /**
     * Decodes a table held as bytes: a saved table in the layout that Windows'
     * GetSystemFirmwareTable('RSMB') returns (varnet-query can write one), or on Linux a
     * flattened device tree (.dtb). The bytes are not kept.
     *
     * @throws IllegalArgumentException for bytes that are neither
     * @throws OutOfMemoryError when the library runs out of memory
     * @throws UnsupportedOperationException when the library is older than 1.4.0
     */
    public DeviceTable openTable(byte[] bytes) {
        Objects.requireNonNull(bytes, "bytes");
        if (openTable == null || tableField == null || closeTable == null) {
            throw new UnsupportedOperationException("this Varnet library is older than 1.4.0: it has no OpenDeviceTable");
        }
        PointerByReference table = new PointerByReference();
        Object size = Native.SIZE_T_SIZE == 8 ? (Object) (long) bytes.length : (Object) bytes.length;
        Object start = bytes.length == 0 ? null : bytes;
        int code = openTable.invokeInt(new Object[] {start, size, table});
        if (code == TABLE_NO_MEMORY) throw new OutOfMemoryError("Varnet ran out of memory decoding the table");
        if (code == TABLE_UNKNOWN_FORMAT || code != 0 || table.getValue() == null) {
            throw new IllegalArgumentException("neither a saved firmware table nor a device tree");
        }
        return new DeviceTable(this, table.getValue());
    }

    /** Asks GetDeviceField, or GetTableField on {@code table}. */
    String ask(Function function, Pointer table, String name) {
        Objects.requireNonNull(name, "name");
        if (name.indexOf('\0') >= 0) throw Names.unknown(name); // a NUL would shorten it into another name
        byte[] encoded = (name + '\0').getBytes(StandardCharsets.UTF_8);
        byte[] buffer = new byte[Text.BUFFER_SIZE];
        int length = table == null
                ? function.invokeInt(new Object[] {encoded, buffer})
                : function.invokeInt(new Object[] {table, encoded, buffer});
        if (length < 0) throw Names.unknown(name);
        return Text.decode(buffer, length);
    }

    static Map<String, String> allFields(java.util.function.UnaryOperator<String> field) {
        Map<String, String> fields = new LinkedHashMap<>();
        for (String name : Names.FIELDS) {
            try {
                fields.put(name, field.apply(name));
            } catch (IllegalArgumentException newer) {
                // a field of a newer library than the one loaded
            }
        }
        return Collections.unmodifiableMap(fields);
    }

    static List<String> hardwareIds(java.util.function.UnaryOperator<String> field) {
        List<String> ids = new ArrayList<>();
        for (int i = 0; i < Names.HARDWARE_ID_COUNT; ++i) ids.add(field.apply("hardwareId" + i));
        return Collections.unmodifiableList(ids);
    }

    @Override
    public String toString() {
        return "VarnetLibrary[" + path + "]";
    }
}
