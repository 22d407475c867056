/*
 * Varnet: which computer is this? The vendor and the model, and every other
 * field of the record decoded from the SMBIOS firmware table, as UTF-8.
 *
 * Each function fills a caller-owned buffer of at least VARNET_BUFFER_SIZE
 * (1023) bytes with the answer and a terminating NUL, and returns the
 * answer's length in bytes, the NUL not counted. An answer never exceeds
 * 1022 bytes; a longer one is cut after the last whole character that fits
 * (each UTF-16 unit of the firmware text is encoded on its own, and a
 * surrogate pair is never cut). A null buffer is left alone and gives 0.
 *
 *   GetDeviceVendor: the BIOS vendor (SMBIOS type 0), or "UNKNOWN".
 *   GetDeviceModel:  the system product name (SMBIOS type 1), or "PC".
 *   GetDeviceField:  the field called `name`, with no default:
 *     smbiosMajorVersion, smbiosMinorVersion, dmiRevision: the table's
 *       version, in decimal (0 where it is not known);
 *     biosVendor, biosVersion, biosReleaseDate, biosRelease and
 *       ecFirmwareRelease ("major.minor", the BIOS's minor in two digits;
 *       empty for FF FF, which says there is none): type 0;
 *     systemManufacturer, systemProductName, systemVersion,
 *       systemSerialNumber, systemSkuNumber, systemFamily: type 1;
 *     systemUuid: lower-case 8-4-4-4-12, the first three fields swapped from
 *       SMBIOS 2.6 on (2.31 and 2.33 read as 2.3, no version as 2.6), as
 *       dmidecode shows it; empty when all 16 bytes are 0x00 or all 0xFF, or
 *       when the system structure ends inside it, so a host may take any
 *       non-empty UUID as an identifier;
 *     boardManufacturer, boardProduct, boardVersion, boardSerialNumber,
 *       boardAssetTag, boardLocationInChassis: type 2;
 *     chassisManufacturer, chassisVersion, chassisSerialNumber,
 *       chassisAssetTag, chassisSkuNumber: type 3;
 *     chassisType: type 3's type byte in decimal, the lock bit (0x80) kept;
 *     oemString1 .. oemString4: type 11's first four strings, however many
 *       it lists;
 *     source: where the table came from: "table" (the firmware's), "id-files"
 *       (Linux's /sys/class/dmi/id), "registry" (Windows before Vista) or
 *       "none";
 *     computerMaker, computerModel (since 1.2.0): the maker and the model as
 *       a person names them: the first system, board or chassis text that
 *       is not a placeholder such as "To Be Filled By O.E.M.", trimmed
 *       (Lenovo's model from its system version); since 1.3.0 one name per
 *       maker ("Dell" for "Dell Inc."), a virtual machine's hypervisor
 *       where no text is real, and the model without the codes firmware
 *       adds to it; empty when none is real;
 *     computerName (since 1.4.0): computerMaker and computerModel joined by
 *       a space, the model alone where it begins with the maker's name
 *       ("HP EliteBook 820 G4"), the maker alone with no model, empty with
 *       neither;
 *     hardwareId0 .. hardwareId14 (since 1.2.0): the hardware IDs that
 *       Windows' ComputerHardwareIds computes and driver and firmware
 *       packages target, lower-case 8-4-4-4-12; empty when a part of one is
 *       missing;
 *     virtualization (since 1.3.0): the hypervisor the table or device
 *       tree shows, in systemd-detect-virt's words ("kvm", "qemu", "vmware",
 *       "oracle", "xen", "microsoft", "amazon", "google", "parallels",
 *       "bhyve", "bochs", "apple", "vm-other"; on a device tree also
 *       "powervm"); "none" where a table or
 *       tree was read and names none; since 1.4.0 empty where nothing could
 *       be read (no table, no id files, no tree);
 *     computerKind (since 1.3.0): hostnamectl's chassis word: "vm",
 *       "desktop", "laptop", "handset", "server", "tablet", "convertible",
 *       "embedded", from a product line that firmware mislabels (since
 *       1.4.0) or the chassis type; on a device tree (since 1.4.0) its
 *       chassis-type (which may also be "watch") or what its model and
 *       compatible strings tell; empty where nothing tells;
 *     identitySource (since 1.3.0): where the identity fields came from,
 *       named as source names it.
 *     The identity fields are made on the first query of one of them.
 *     A text is empty when the firmware gave none. Names match exactly (case
 *     matters). An unknown or null name gives -1, and an empty text in a
 *     buffer; a known name with a null buffer gives 0. The serial numbers
 *     and the UUID identify the machine: a host that sends them anywhere
 *     should ask its user first.
 *
 * The firmware is read on the first call of any of them, and the answers are
 * kept until the library is unloaded. A failure that may pass is not kept:
 * no free descriptor, an I/O error, or memory too short for the record or
 * for any one of its texts. That call answers the defaults (GetDeviceField
 * empty texts), and the next call reads again. Any thread may call any
 * function at any time, the first call included; no call waits for another
 * thread, and on Linux a thread cancelled during a first call is not
 * cancelled inside the library. Nothing is done at process exit.
 *
 * A table that the host holds as bytes (since 1.4.0), such as one collected
 * from another machine, decoded with no firmware read and no rights needed.
 *   OpenDeviceTable: decodes `size` bytes at `bytes`: a saved table in the
 *     layout that GetSystemFirmwareTable('RSMB') returns (an 8-byte header
 *     whose 32-bit little-endian length at byte 4 fits in `size`; the
 *     structures that length covers are read, any bytes after them are not),
 *     or on Linux a flattened device tree (a .dtb, d00dfeed). It returns
 *     VARNET_TABLE_OK with `*table` holding the decoded table, owned by the
 *     caller until CloseDeviceTable; VARNET_TABLE_UNKNOWN_FORMAT for bytes
 *     that are neither (null bytes, a short or overlong header, a tree
 *     malformed as far as its root node reaches, and on Windows any tree),
 *     or for a null `table`; VARNET_TABLE_NO_MEMORY when memory is short,
 *     which may pass.
 *     `*table` is null but on VARNET_TABLE_OK. The bytes are read during
 *     the call alone and must not change during it; they are not kept: the
 *     caller may free them at once. Any bytes are safe to give.
 *   GetTableField: the field called `name` of that table, exactly as
 *     GetDeviceField answers for a machine whose firmware gave that table
 *     (the same names, the same buffer rules, the same -1 for an unknown or
 *     null name); -1 and an empty text for a null table. "source" says
 *     "table" for a saved table and "none" for a device tree, whose identity
 *     fields come from the tree (identitySource "devicetree"). The table is
 *     never changed after it is opened: any number of threads may query one
 *     table at once, and nothing is shared between tables or with the
 *     machine's answers.
 *   CloseDeviceTable: frees the table; null is ignored. As with free(),
 *     the table must then not be used again: a second CloseDeviceTable
 *     or a GetTableField after the close (or while it runs in another
 *     thread) is undefined, and a host that shares a table between
 *     threads closes it only once every query of it has returned.
 * A table is one block of memory and holds nothing else: no descriptor, no
 * lock. The machine's vendor and model answers have no table counterpart:
 * a host takes biosVendor and systemProductName, or "UNKNOWN" and "PC" when
 * they are empty, as GetDeviceVendor and GetDeviceModel do.
 */
#ifndef VARNET_H
#define VARNET_H

#include <stddef.h>

/* This header's release; the build checks it against the project's. */
#define VARNET_VERSION_MAJOR 1
#define VARNET_VERSION_MINOR 4
#define VARNET_VERSION_PATCH 0

#define VARNET_BUFFER_SIZE 1023

#if defined(_WIN32)
#define VARNET_CALL __cdecl
#if defined(VARNET_BUILDING)
#define VARNET_API
#else
#define VARNET_API __declspec(dllimport)
#endif
#else
#define VARNET_CALL
#if defined(VARNET_BUILDING)
#define VARNET_API __attribute__((visibility("default")))
#else
#define VARNET_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

VARNET_API int VARNET_CALL GetDeviceVendor(char *buffer);
VARNET_API int VARNET_CALL GetDeviceModel(char *buffer);
/* Since 1.1.0; the identity fields since 1.2.0, the kind and the hypervisor since 1.3.0. */
VARNET_API int VARNET_CALL GetDeviceField(const char *name, char *buffer);

/* The table interface, since 1.4.0. */
typedef struct VarnetTable VarnetTable;

#define VARNET_TABLE_OK 0
#define VARNET_TABLE_UNKNOWN_FORMAT (-1) /* neither a saved table nor (Linux) a device tree */
#define VARNET_TABLE_NO_MEMORY (-2)

VARNET_API int VARNET_CALL OpenDeviceTable(const void *bytes, size_t size, VarnetTable **table);
VARNET_API int VARNET_CALL GetTableField(const VarnetTable *table, const char *name, char *buffer);
VARNET_API void VARNET_CALL CloseDeviceTable(VarnetTable *table);

#ifdef __cplusplus
}
#endif

#endif /* VARNET_H */
