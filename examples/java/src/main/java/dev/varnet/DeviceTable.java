package dev.varnet;

import com.sun.jna.Pointer;
import java.lang.ref.Cleaner;
import java.lang.ref.Reference;
import java.util.List;
import java.util.Map;
import java.util.concurrent.locks.ReentrantReadWriteLock;

/**
 * A firmware table decoded from bytes the program holds, with the same calls as the machine's
 * ({@link Varnet#openTable(byte[])}). Any number of threads may query one at once, and a close
 * waits for the queries under way; close it when done (a table left unclosed is freed once
 * unreachable).
 */
public final class DeviceTable implements AutoCloseable {
    private static final Cleaner CLEANER = Cleaner.create();

    private final VarnetLibrary library;
    private Pointer handle; // null once closed, under the lock
    private final ReentrantReadWriteLock lock = new ReentrantReadWriteLock();
    private final Cleaner.Cleanable cleanable;

    DeviceTable(VarnetLibrary library, Pointer handle) {
        this.library = library;
        this.handle = handle;
        cleanable = CLEANER.register(this, () -> library.closeTable.invokeVoid(new Object[] {handle}));
    }

    /**
     * The table's field called {@code name}, as {@link VarnetLibrary#field(String)} answers for a
     * machine with this table.
     *
     * @throws IllegalArgumentException for a name the library does not know, naming the nearest
     * @throws IllegalStateException when the table is closed
     */
    public String field(String name) {
        lock.readLock().lock();
        try {
            if (handle == null) throw new IllegalStateException("the table is closed");
            return library.ask(library.tableField, handle, name);
        } finally {
            lock.readLock().unlock();
            // Held to the end of the call: a table the caller no longer
            // holds is not freed by the cleaner while the library reads it.
            Reference.reachabilityFence(this);
        }
    }

    /** The table's biosVendor, or "UNKNOWN" when it is empty. */
    public String vendor() {
        String vendor = field("biosVendor");
        return vendor.isEmpty() ? "UNKNOWN" : vendor;
    }

    /** The table's systemProductName, or "PC" when it is empty. */
    public String model() {
        String model = field("systemProductName");
        return model.isEmpty() ? "PC" : model;
    }

    /** Every field of the table, in the library's order. */
    public Map<String, String> fields() {
        return VarnetLibrary.allFields(this::field);
    }

    /** The table's hardwareId0 to hardwareId14. */
    public List<String> hardwareIds() {
        return VarnetLibrary.hardwareIds(this::field);
    }

    /** Frees the table; calling it again does nothing. */
    @Override
    public void close() {
        lock.writeLock().lock();
        try {
            if (handle != null) {
                handle = null;
                cleanable.clean();
            }
        } finally {
            lock.writeLock().unlock();
        }
    }
}
