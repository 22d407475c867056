package varnet

// The library is opened at run time, as the other bindings open it: a
// program builds without it, finds it where the package's search says, and
// reports a missing or older library as an error instead of failing to start.

/*
#cgo linux LDFLAGS: -ldl
#include <stddef.h>
#include <stdlib.h>

#ifdef _WIN32
#include <windows.h>
static char varnet_reason[64];
static void *varnet_open(const char *path) {
	wchar_t wide[32768];
	HMODULE module = NULL;
	if (MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, 32768) > 0)
		module = LoadLibraryW(wide);
	if (module == NULL)
		wsprintfA(varnet_reason, "LoadLibrary failed, error %lu", GetLastError());
	return (void *)module;
}
static void *varnet_symbol(void *library, const char *name) {
	return (void *)GetProcAddress((HMODULE)library, name);
}
static const char *varnet_error(void) { return varnet_reason; }
#else
#include <dlfcn.h>
static void *varnet_open(const char *path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
static void *varnet_symbol(void *library, const char *name) { return dlsym(library, name); }
static const char *varnet_error(void) {
	const char *reason = dlerror();
	return reason ? reason : "unknown reason";
}
#endif

// The exports as varnet.h declares them (cdecl, the default here).
typedef int (*varnet_answer)(char *);
typedef int (*varnet_field)(const char *, char *);
typedef int (*varnet_open_table)(const void *, size_t, void **);
typedef int (*varnet_table_field)(const void *, const char *, char *);
typedef void (*varnet_close_table)(void *);

static int varnet_call_answer(void *f, char *buffer) { return ((varnet_answer)f)(buffer); }
static int varnet_call_field(void *f, const char *name, char *buffer) {
	return ((varnet_field)f)(name, buffer);
}
static int varnet_call_open_table(void *f, const void *bytes, size_t size, void **table) {
	return ((varnet_open_table)f)(bytes, size, table);
}
static int varnet_call_table_field(void *f, const void *table, const char *name, char *buffer) {
	return ((varnet_table_field)f)(table, name, buffer);
}
static void varnet_call_close_table(void *f, void *table) { ((varnet_close_table)f)(table); }
*/
import "C"

import (
	"errors"
	"strings"
	"unsafe"
)

// The codes of OpenDeviceTable.
const (
	tableOK            = 0
	tableUnknownFormat = -1
	tableNoMemory      = -2
)

type exports struct {
	handle                            unsafe.Pointer
	vendor, model, field              unsafe.Pointer
	openTable, tableField, closeTable unsafe.Pointer
}

func openNative(path string) (exports, error) {
	name := C.CString(path)
	defer C.free(unsafe.Pointer(name))
	handle := C.varnet_open(name)
	if handle == nil {
		return exports{}, errors.New(C.GoString(C.varnet_error()))
	}
	symbol := func(name string) unsafe.Pointer {
		text := C.CString(name)
		defer C.free(unsafe.Pointer(text))
		return C.varnet_symbol(handle, text)
	}
	e := exports{handle: handle, vendor: symbol("GetDeviceVendor"), model: symbol("GetDeviceModel"),
		field: symbol("GetDeviceField"), openTable: symbol("OpenDeviceTable"),
		tableField: symbol("GetTableField"), closeTable: symbol("CloseDeviceTable")}
	if e.vendor == nil || e.model == nil {
		return exports{}, errors.New(path + " has no GetDeviceVendor and GetDeviceModel: not Varnet")
	}
	return e, nil
}

// answer calls GetDeviceVendor or GetDeviceModel.
func answer(f unsafe.Pointer) string {
	var buffer [bufferSize]byte
	length := C.varnet_call_answer(f, (*C.char)(unsafe.Pointer(&buffer[0])))
	return decodeText(buffer[:], int(length))
}

// namedField calls GetDeviceField or GetTableField on table; ok is false for
// a name the library does not know.
func namedField(f unsafe.Pointer, table unsafe.Pointer, name string) (value string, ok bool) {
	if strings.IndexByte(name, 0) >= 0 {
		return "", false // a NUL would shorten it into another name
	}
	text := C.CString(name)
	defer C.free(unsafe.Pointer(text))
	var buffer [bufferSize]byte
	out := (*C.char)(unsafe.Pointer(&buffer[0]))
	var length C.int
	if table == nil {
		length = C.varnet_call_field(f, text, out)
	} else {
		length = C.varnet_call_table_field(f, table, text, out)
	}
	if length < 0 {
		return "", false
	}
	return decodeText(buffer[:], int(length)), true
}

func openTable(f unsafe.Pointer, bytes []byte) (unsafe.Pointer, int) {
	var table unsafe.Pointer
	var start unsafe.Pointer
	if len(bytes) > 0 {
		start = unsafe.Pointer(&bytes[0])
	}
	code := C.varnet_call_open_table(f, start, C.size_t(len(bytes)), &table)
	return table, int(code)
}

func closeTable(f unsafe.Pointer, table unsafe.Pointer) { C.varnet_call_close_table(f, table) }
