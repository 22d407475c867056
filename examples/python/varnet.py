"""Varnet from Python: which computer is this? The vendor and the model, and
any other field of the firmware's record, as str.

    import varnet
    print(varnet.vendor(), varnet.model(), varnet.field("systemManufacturer"))

The library is looked for in this order: the path given to vendor(), model()
or field(), the VARNET_LIBRARY environment variable, the library beside this
file (as a wheel installs it), the one of the install or unpacked archive
this file lies in (share/varnet/bindings, two folders below lib/ and bin/),
then the system's search: varnet.dll on Windows, libvarnet.so.1 then
libvarnet.so elsewhere. (Python 3.8 and later no longer search PATH for DLLs
on Windows, hence the folders first.) On Windows the DLL must match the
Python process: 32-bit, 64-bit or ARM64.
"""

import ctypes
import functools
import os
import sys

BUFFER_SIZE = 1023  # VARNET_BUFFER_SIZE in varnet.h: the longest answer and its NUL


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


def field(name, path=None):
    """The record's field called name, as str, with no default ("" where the
    firmware gave none).

    The names are those of varnet.h, case and all: systemManufacturer,
    systemFamily, chassisType, systemSerialNumber, systemUuid, source, ...
    KeyError for a name the library does not know; TypeError for a name
    that is not a str.
    """
    if not isinstance(name, str):
        raise TypeError("a field name is a str, not %s" % type(name).__name__)
    library = load(path)
    if not hasattr(library, "GetDeviceField"):
        raise OSError("this Varnet library is older than 1.1.0: it has no GetDeviceField")
    encoded = name.encode("utf-8")
    length, text = (-1, "") if b"\0" in encoded else _ask(library.GetDeviceField, encoded)
    if length < 0:
        raise KeyError(name)
    return text


def main():
    try:
        answers = vendor(), model()
    except OSError as error:
        print("varnet.py: %s" % error, file=sys.stderr)
        return 1
    print("vendor: %s\nmodel: %s" % answers)
    return 0


if __name__ == "__main__":
    sys.exit(main())
