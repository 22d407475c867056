"""Varnet from Python: which computer is this? The vendor and the model, and
any other field of the firmware's record, as str.

    import varnet
    print(varnet.vendor(), varnet.model(), varnet.field("systemManufacturer"))
    print(varnet.field_names(), varnet.hardware_ids())

A table held as bytes (collected from another machine, say) answers the same
calls, decoded with no firmware read and no rights (Varnet 1.4.0 and later):

    with varnet.from_table(open("machine.rsmb", "rb").read()) as table:
        print(table.vendor(), table.model(), table.fields())

The library is looked for in this order: the path given to vendor(), model(),
field() or hardware_ids(), the VARNET_LIBRARY environment variable, the
library beside this file (as a wheel installs it), the one of the install or
unpacked archive this file lies in (share/varnet/bindings, two folders below lib/ and bin/),
then the system's search: varnet.dll on Windows, libvarnet.so.1 then
libvarnet.so elsewhere. (Python 3.8 and later no longer search PATH for DLLs
on Windows, hence the folders first.) On Windows the DLL must match the
Python process: 32-bit, 64-bit or ARM64.
"""

import ctypes
import difflib
import functools
import os
import sys

__version__ = "1.4.0"  # the project's; the tests hold it equal to CMakeLists.txt's

BUFFER_SIZE = 1023  # VARNET_BUFFER_SIZE in varnet.h: the longest answer and its NUL
HARDWARE_ID_COUNT = 15

# The names GetDeviceField takes, in the library's order. The library lists
# them nowhere a program can ask, so the binding keeps its own list; the
# tests hold it equal to varnet-query --list-fields.
_RECORD_FIELDS = (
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
)
# What the library derives from the record (since 1.2.0).
_IDENTITY_FIELDS = (
    ("computerMaker", "computerModel", "computerName")
    + tuple("hardwareId%d" % i for i in range(HARDWARE_ID_COUNT))
    + ("virtualization", "computerKind", "identitySource")
)
_FIELD_NAMES = _RECORD_FIELDS + _IDENTITY_FIELDS
# Beyond any name: not worth comparing, and cut short in a message.
_LONGEST_SHOWN = 64


def _candidates(path):
    if path:
        return [path]
    if os.environ.get("VARNET_LIBRARY"):
        return [os.environ["VARNET_LIBRARY"]]
    if sys.platform == "win32":
        names, install_folder = ["varnet.dll"], "bin"
    else:
        names, install_folder = ["libvarnet.so.1", "libvarnet.so"], "lib"
    here = os.path.dirname(os.path.abspath(__file__))
    prefix = os.path.join(here, os.pardir, os.pardir, os.pardir)
    folders = [here, os.path.normpath(os.path.join(prefix, install_folder))]
    # Only files that are there: a search by bare name then reports why the
    # system's search failed, not every folder that held nothing.
    files = [os.path.join(f, n) for f in folders for n in names]
    return [f for f in files if os.path.isfile(f)] + names


@functools.lru_cache(maxsize=None)
def load(path=None):
    """The loaded library, its functions declared; OSError if none loads."""
    reasons = []
    for name in _candidates(path):
        try:
            library = ctypes.CDLL(name)  # cdecl, as the DLL exports them
        except OSError as error:
            reasons.append(str(error))
            continue
        for function in (library.GetDeviceVendor, library.GetDeviceModel):
            function.argtypes = [ctypes.c_char_p]
            function.restype = ctypes.c_int
        if hasattr(library, "GetDeviceField"):  # from Varnet 1.1.0 on
            library.GetDeviceField.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
            library.GetDeviceField.restype = ctypes.c_int
        if hasattr(library, "OpenDeviceTable"):  # from Varnet 1.4.0 on
            library.OpenDeviceTable.argtypes = [
                ctypes.c_char_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_void_p)]
            library.OpenDeviceTable.restype = ctypes.c_int
            library.GetTableField.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p]
            library.GetTableField.restype = ctypes.c_int
            library.CloseDeviceTable.argtypes = [ctypes.c_void_p]
            library.CloseDeviceTable.restype = None
        return library
    raise OSError("cannot load Varnet: " + "; ".join(reasons))


def decode(raw):
    """The answer's bytes as str.

    The library encodes each UTF-16 unit on its own, so a character beyond
    U+FFFF arrives as two 3-byte sequences, one per surrogate half, which a
    strict UTF-8 decoder rejects. The halves are decoded as they come and then
    joined; a half left alone becomes U+FFFD, as does any ill-formed byte.
    """
    try:
        halves = raw.decode("utf-8", "surrogatepass")
    except UnicodeDecodeError:
        return raw.decode("utf-8", "replace")
    return halves.encode("utf-16-le", "surrogatepass").decode("utf-16-le", "replace")


def _ask(function, *names):
    """The answer's length (-1 for an unknown name) and its text."""
    buffer = ctypes.create_string_buffer(BUFFER_SIZE)
    length = function(*names, buffer)
    return length, decode(buffer.raw[: max(0, min(length, BUFFER_SIZE - 1))])


def vendor(path=None):
    """The BIOS vendor, or "UNKNOWN"."""
    return _ask(load(path).GetDeviceVendor)[1]


def model(path=None):
    """The system product name, or "PC"."""
    return _ask(load(path).GetDeviceModel)[1]


def field_names():
    """The names field() takes, in the library's order, as a new list."""
    return list(_FIELD_NAMES)


def _nearest_field_name(name):
    """The field name nearest to name: the same but for case, else the first
    that holds it, else the closest spelling; None when none is close."""
    if len(name) > _LONGEST_SHOWN:
        return None
    folded = {known.lower(): known for known in _FIELD_NAMES}
    if name.lower() in folded:
        return folded[name.lower()]
    holding = [known for lower, known in folded.items() if len(name) >= 3 and name.lower() in lower]
    if holding:
        return holding[0]
    close = difflib.get_close_matches(name.lower(), folded, n=1)
    return folded[close[0]] if close else None


def _unknown_field(name):
    shown = name if len(name) <= _LONGEST_SHOWN else name[: _LONGEST_SHOWN - 3] + "..."
    if name in _FIELD_NAMES:
        return KeyError("%r is a field of a newer Varnet than the library loaded" % shown)
    nearest = _nearest_field_name(name)
    if nearest is None:
        return KeyError("no field %r (varnet.field_names() lists them)" % shown)
    return KeyError("no field %r: did you mean %r?" % (shown, nearest))


def field(name, path=None):
    """The record's field called name, as str, with no default ("" where the
    firmware gave none).

    The names are those of varnet.h, case and all (field_names() lists them):
    systemManufacturer, systemFamily, chassisType, systemSerialNumber,
    systemUuid, source, computerMaker, computerName (maker and model as one
    line, since 1.4.0), hardwareId0, ..., virtualization (a hypervisor's
    word, "none" where the table or tree names none, "" where nothing could
    be read), computerKind. KeyError, naming the nearest name, for a name
    the library does not know; TypeError for a name that is not a str.
    """
    if not isinstance(name, str):
        raise TypeError("a field name is a str, not %s" % type(name).__name__)
    library = load(path)
    if not hasattr(library, "GetDeviceField"):
        raise OSError("this Varnet library is older than 1.1.0: it has no GetDeviceField")
    return _field_of(library.GetDeviceField, (), name)


def _field_of(function, first, name):
    """Field name through function(*first, name, buffer), as field() gives it."""
    if not isinstance(name, str):
        raise TypeError("a field name is a str, not %s" % type(name).__name__)
    encoded = name.encode("utf-8", "surrogatepass")
    length, text = (-1, "") if b"\0" in encoded else _ask(function, *first, encoded)
    if length < 0:
        raise _unknown_field(name)
    return text


def hardware_ids(path=None):
    """The 15 hardware IDs, hardwareId0 to hardwareId14, as a list of str
    ("" for one whose parts the firmware lacks)."""
    return [field("hardwareId%d" % i, path) for i in range(HARDWARE_ID_COUNT)]


class Table:
    """A firmware table held as bytes, decoded (Varnet 1.4.0 and later): the
    same calls as the machine's, answered as the library would answer them on
    the machine whose firmware gave that table. Made by from_table().

    The bytes are a saved table in the layout that Windows'
    GetSystemFirmwareTable('RSMB') returns (an 8-byte header, then the
    structures), or on Linux a flattened device tree (a .dtb). They are not
    kept. Any number of threads may ask one table at once; close() it (or
    leave a with block) once none does, or let it be collected.
    """

    __slots__ = ("_library", "_table")

    def __init__(self, data, path=None):
        """Decodes data, any bytes-like object. ValueError when it is neither
        a table nor (on Linux) a device tree; MemoryError when memory is
        short; TypeError for a str or other object that holds no bytes;
        OSError when the library does not load or is older than 1.4.0."""
        self._table = None
        raw = memoryview(data).tobytes()  # TypeError for a str
        library = load(path)
        if not hasattr(library, "OpenDeviceTable"):
            raise OSError("this Varnet library is older than 1.4.0: it has no OpenDeviceTable")
        table = ctypes.c_void_p()
        status = library.OpenDeviceTable(raw, len(raw), ctypes.byref(table))
        if status == -2:  # VARNET_TABLE_NO_MEMORY
            raise MemoryError("no memory to decode the table")
        if status != 0:
            raise ValueError("neither a saved SMBIOS table nor a device tree (%d bytes)" % len(raw))
        self._library, self._table = library, table.value

    def _handle(self):
        if self._table is None:
            raise ValueError("the table is closed")
        return self._table

    def vendor(self):
        """The BIOS vendor, or "UNKNOWN"."""
        return self.field("biosVendor") or "UNKNOWN"

    def model(self):
        """The system product name, or "PC"."""
        return self.field("systemProductName") or "PC"

    def field(self, name):
        """The table's field called name, as str, as field() gives the
        machine's: KeyError naming the nearest name for an unknown one,
        TypeError for a name that is no str."""
        return _field_of(self._library.GetTableField, (self._handle(),), name)

    def fields(self):
        """Every field the library knows, as a dict of str in the library's
        order."""
        handle = self._handle()
        answers = {}
        for name in _FIELD_NAMES:
            length, text = _ask(self._library.GetTableField, handle, name.encode("ascii"))
            if length >= 0:
                answers[name] = text
        return answers

    def hardware_ids(self):
        """The 15 hardware IDs, as hardware_ids() gives the machine's."""
        return [self.field("hardwareId%d" % i) for i in range(HARDWARE_ID_COUNT)]

    def close(self):
        """Frees the decoded table; calls after it raise ValueError."""
        table, self._table = self._table, None
        if table is not None:
            self._library.CloseDeviceTable(table)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def __del__(self):
        self.close()


def from_table(data, path=None):
    """The Table that data decodes to; see Table for what data may be and
    the errors."""
    return Table(data, path)


def _identity_lines():
    """A line for each identity field the library knows: none before 1.2.0."""
    library = load()
    if not hasattr(library, "GetDeviceField"):
        return []
    lines = []
    for name in _IDENTITY_FIELDS:
        length, text = _ask(library.GetDeviceField, name.encode("ascii"))
        if length >= 0:
            lines.append(name + ": " + text if text else name + ":")
    return lines


def main():
    try:
        lines = ["vendor: " + vendor(), "model: " + model()] + _identity_lines()
    except OSError as error:
        print("varnet.py: %s" % error, file=sys.stderr)
        return 1
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
