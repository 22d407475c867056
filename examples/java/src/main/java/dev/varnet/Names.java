package dev.varnet;

import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Locale;

/** The field names, and the one nearest to a name that is none of them. */
final class Names {
    /**
     * The names a field call takes, in the library's order. The library lists them nowhere a
     * program can ask; the tests hold this list equal to varnet-query --list-fields.
     */
    static final List<String> FIELDS = Collections.unmodifiableList(Arrays.asList(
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
            "virtualization", "computerKind", "identitySource"));
    static final int HARDWARE_ID_COUNT = 15;
    /** Beyond any name: not compared, and cut short in a message. */
    private static final int LONGEST_SHOWN = 64;

    private Names() {}

    /** The error for a name the library does not know. */
    static IllegalArgumentException unknown(String name) {
        String shown = name.length() <= LONGEST_SHOWN ? name : name.substring(0, LONGEST_SHOWN - 3) + "...";
        if (FIELDS.contains(name)) {
            return new IllegalArgumentException(
                    "'" + shown + "' is a field of a newer Varnet than the library loaded");
        }
        String nearest = nearest(name);
        return new IllegalArgumentException("Varnet has no field '" + shown + "'"
                + (nearest == null ? " (Varnet.fieldNames() lists them)" : ": did you mean '" + nearest + "'?"));
    }

    /** The same name but for case; else the first that holds it; else one at most two edits away. */
    static String nearest(String name) {
        if (name.length() > LONGEST_SHOWN) return null;
        String lower = name.toLowerCase(Locale.ROOT);
        for (String known : FIELDS) {
            if (known.equalsIgnoreCase(name)) return known;
        }
        for (String known : FIELDS) {
            if (name.length() >= 3 && known.toLowerCase(Locale.ROOT).contains(lower)) return known;
        }
        String nearest = null;
        int fewest = 3;
        for (String known : FIELDS) {
            int edits = edits(lower, known.toLowerCase(Locale.ROOT));
            if (edits < fewest) {
                nearest = known;
                fewest = edits;
            }
        }
        return nearest;
    }

    /** The Levenshtein distance, one row at a time. */
    private static int edits(String a, String b) {
        int[] row = new int[b.length() + 1];
        for (int j = 0; j <= b.length(); ++j) row[j] = j;
        for (int i = 1; i <= a.length(); ++i) {
            int diagonal = row[0];
            row[0] = i;
            for (int j = 1; j <= b.length(); ++j) {
                int above = row[j];
                row[j] = Math.min(Math.min(row[j] + 1, row[j - 1] + 1),
                        diagonal + (a.charAt(i - 1) == b.charAt(j - 1) ? 0 : 1));
                diagonal = above;
            }
        }
        return row[b.length()];
    }
}
