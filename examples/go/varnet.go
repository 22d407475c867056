// Package varnet tells a program which computer it runs on: the vendor and
// the model, and every other field of the firmware's record (the SMBIOS
// table, or a board's device tree), as the Varnet library reads them.
//
//	vendor, err := varnet.Vendor()
//	family, err := varnet.Field("systemFamily")
//	ids, err := varnet.HardwareIDs()
//
// A table saved elsewhere (varnet-query can write one) decodes without
// root: OpenTable(bytes).
//
// The package opens the native library at run time, looking in this order:
// the path given to Open, the VARNET_LIBRARY environment variable, the
// library beside the program, the one of the install the program lies in
// (lib/ beside its bin/), then the system's search: libvarnet.so.1, then
// libvarnet.so (varnet.dll on Windows). It builds with cgo and needs no
// library or header to build.
package varnet

import (
	"errors"
	"fmt"
	"os"
	"path/filepath"
	"runtime"
	"strings"
	"sync"
	"unsafe"
)

// Version is the version of Varnet this package was released with.
const Version = "1.4.0"

const (
	bufferSize      = 1023 // VARNET_BUFFER_SIZE: the longest answer and its NUL
	hardwareIDCount = 15
	longestShown    = 64 // beyond any name: not compared, and cut short in a message
)

// The names Field takes, in the library's order. The library lists them
// nowhere a program can ask; the tests hold this list equal to
// varnet-query --list-fields.
var fieldNames = []string{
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
	"virtualization", "computerKind", "identitySource",
}

// FieldNames returns the names Field takes, in the library's order.
func FieldNames() []string { return append([]string(nil), fieldNames...) }

// ErrUnknownFormat is OpenTable's error for bytes that are neither a saved
// table nor (on Linux) a flattened device tree.
var ErrUnknownFormat = errors.New("varnet: neither a saved firmware table nor a device tree")

// ErrNoMemory is OpenTable's error when the library runs out of memory.
var ErrNoMemory = errors.New("varnet: out of memory decoding the table")

// UnknownFieldError is Field's error for a name the library does not know.
type UnknownFieldError struct {
	Name    string // the name asked for
	Nearest string // the known name nearest to it, or ""
	Newer   bool   // Name is a field of a newer Varnet than the library loaded
}

func (e *UnknownFieldError) Error() string {
	shown := e.Name
	if len(shown) > longestShown {
		shown = shown[:longestShown-3] + "..."
	}
	switch {
	case e.Newer:
		return fmt.Sprintf("varnet: %q is a field of a newer Varnet than the library loaded", shown)
	case e.Nearest != "":
		return fmt.Sprintf("varnet: no field %q: did you mean %q?", shown, e.Nearest)
	}
	return fmt.Sprintf("varnet: no field %q (varnet.FieldNames lists them)", shown)
}

func unknownField(name string) error {
	for _, known := range fieldNames {
		if known == name {
			return &UnknownFieldError{Name: name, Newer: true}
		}
	}
	return &UnknownFieldError{Name: name, Nearest: nearestName(name)}
}

// nearestName is the same name but for case, else the first that holds it,
// else one at most two edits away; "" when none is close.
func nearestName(name string) string {
	if len(name) > longestShown {
		return ""
	}
	lower := strings.ToLower(name)
	for _, known := range fieldNames {
		if strings.ToLower(known) == lower {
			return known
		}
	}
	for _, known := range fieldNames {
		if len(name) >= 3 && strings.Contains(strings.ToLower(known), lower) {
			return known
		}
	}
	nearest, fewest := "", 3
	for _, known := range fieldNames {
		if edits := editDistance(lower, strings.ToLower(known)); edits < fewest {
			nearest, fewest = known, edits
		}
	}
	return nearest
}

// editDistance is the Levenshtein distance between a and b, one row at a time.
func editDistance(a, b string) int {
	row := make([]int, len(b)+1)
	for j := range row {
		row[j] = j
	}
	for i := 1; i <= len(a); i++ {
		diagonal := row[0]
		row[0] = i
		for j := 1; j <= len(b); j++ {
			above := row[j]
			cost := 1
			if a[i-1] == b[j-1] {
				cost = 0
			}
			row[j] = min(min(row[j]+1, row[j-1]+1), diagonal+cost)
			diagonal = above
		}
	}
	return row[len(b)]
}

func min(a, b int) int {
	if a < b {
		return a
	}
	return b
}

// A Library is a loaded Varnet library; it stays loaded.
type Library struct {
	path string
	exports
}

// Path is the file or name the library was loaded from.
func (l *Library) Path() string { return l.path }

// candidates is the search order for path (see the package's comment).
func candidates(path string) []string {
	if path != "" {
		return []string{path}
	}
	if env := os.Getenv("VARNET_LIBRARY"); env != "" {
		return []string{env}
	}
	names, installFolder := []string{"libvarnet.so.1", "libvarnet.so"}, "lib"
	if runtime.GOOS == "windows" {
		names, installFolder = []string{"varnet.dll"}, "bin"
	}
	var files []string
	if program, err := os.Executable(); err == nil {
		here := filepath.Dir(program)
		for _, folder := range []string{here, filepath.Join(here, "..", installFolder)} {
			for _, name := range names {
				// Only files that are there: a search by bare name then
				// reports why the system's search failed.
				if info, err := os.Stat(filepath.Join(folder, name)); err == nil && !info.IsDir() {
					files = append(files, filepath.Join(folder, name))
				}
			}
		}
	}
	return append(files, names...)
}

// Open loads the library at path, or with "" finds it as the package's
// comment says. Each call loads anew; Load keeps the one it found.
func Open(path string) (*Library, error) {
	var reasons []string
	for _, name := range candidates(path) {
		e, err := openNative(name)
		if err == nil {
			return &Library{path: name, exports: e}, nil
		}
		reasons = append(reasons, err.Error())
	}
	return nil, errors.New("varnet: cannot load the library: " + strings.Join(reasons, "; "))
}

var loaded struct {
	sync.Mutex
	library *Library
}

// Load returns the library found by the search, loading it on the first call
// that succeeds (a failure is tried again on the next).
func Load() (*Library, error) {
	loaded.Lock()
	defer loaded.Unlock()
	if loaded.library == nil {
		library, err := Open("")
		if err != nil {
			return nil, err
		}
		loaded.library = library
	}
	return loaded.library, nil
}

// Vendor is the BIOS vendor, or "UNKNOWN".
func (l *Library) Vendor() string { return answer(l.vendor) }

// Model is the system product name, or "PC".
func (l *Library) Model() string { return answer(l.model) }

// Field is the record's field called name, "" where the firmware gave none;
// an *UnknownFieldError for a name the library does not know.
func (l *Library) Field(name string) (string, error) {
	if l.field == nil {
		return "", errors.New("varnet: the library is older than 1.1.0: it has no GetDeviceField")
	}
	if value, ok := namedField(l.field, nil, name); ok {
		return value, nil
	}
	return "", unknownField(name)
}

// Fields is every field the library knows, by name.
func (l *Library) Fields() (map[string]string, error) { return allFields(l.Field) }

// HardwareIDs is hardwareId0 to hardwareId14 ("" for one whose parts the
// firmware lacks).
func (l *Library) HardwareIDs() ([]string, error) { return hardwareIDs(l.Field) }

func allFields(field func(string) (string, error)) (map[string]string, error) {
	fields := make(map[string]string, len(fieldNames))
	for _, name := range fieldNames {
		value, err := field(name)
		var unknown *UnknownFieldError
		if errors.As(err, &unknown) {
			continue // a field of a newer library
		} else if err != nil {
			return nil, err
		}
		fields[name] = value
	}
	return fields, nil
}

func hardwareIDs(field func(string) (string, error)) ([]string, error) {
	ids := make([]string, hardwareIDCount)
	for i := range ids {
		var err error
		if ids[i], err = field(fmt.Sprintf("hardwareId%d", i)); err != nil {
			return nil, err
		}
	}
	return ids, nil
}

// A Table is a firmware table decoded from bytes the program holds, with
// the same calls as the machine's. Any number of goroutines may query one
// at once, and Close waits for the queries under way; Close it when done.
type Table struct {
	library *Library
	lock    sync.RWMutex // held to read handle, and to close it
	handle  unsafe.Pointer
}

// OpenTable decodes bytes: a saved table in the layout that Windows'
// GetSystemFirmwareTable('RSMB') returns (varnet-query can write one), or on
// Linux a flattened device tree (.dtb). The bytes are not kept.
// ErrUnknownFormat for anything else, ErrNoMemory when memory runs short.
func (l *Library) OpenTable(bytes []byte) (*Table, error) {
	if l.openTable == nil || l.tableField == nil || l.closeTable == nil {
		return nil, errors.New("varnet: the library is older than 1.4.0: it has no OpenDeviceTable")
	}
	handle, code := openTable(l.openTable, bytes)
	switch code {
	case tableOK:
	case tableUnknownFormat:
		return nil, ErrUnknownFormat
	case tableNoMemory:
		return nil, ErrNoMemory
	default:
		return nil, fmt.Errorf("varnet: OpenDeviceTable failed with %d", code)
	}
	table := &Table{library: l, handle: handle}
	runtime.SetFinalizer(table, (*Table).Close)
	return table, nil
}

// Close frees the table; calling it again does nothing.
func (t *Table) Close() error {
	t.lock.Lock()
	defer t.lock.Unlock()
	if t.handle != nil {
		closeTable(t.library.closeTable, t.handle)
		t.handle = nil
		runtime.SetFinalizer(t, nil)
	}
	return nil
}

// Field is the table's field called name, as Library.Field answers for a
// machine with this table.
func (t *Table) Field(name string) (string, error) {
	t.lock.RLock()
	defer t.lock.RUnlock()
	if t.handle == nil {
		return "", errors.New("varnet: the table is closed")
	}
	value, ok := namedField(t.library.tableField, t.handle, name)
	runtime.KeepAlive(t)
	if !ok {
		return "", unknownField(name)
	}
	return value, nil
}

// Vendor is the table's biosVendor, or "UNKNOWN" when it is empty.
func (t *Table) Vendor() string { return t.orDefault("biosVendor", "UNKNOWN") }

// Model is the table's systemProductName, or "PC" when it is empty.
func (t *Table) Model() string { return t.orDefault("systemProductName", "PC") }

func (t *Table) orDefault(name, fallback string) string {
	if value, err := t.Field(name); err == nil && value != "" {
		return value
	}
	return fallback
}

// Fields is every field of the table, by name.
func (t *Table) Fields() (map[string]string, error) { return allFields(t.Field) }

// HardwareIDs is the table's hardwareId0 to hardwareId14.
func (t *Table) HardwareIDs() ([]string, error) { return hardwareIDs(t.Field) }

// Vendor is the BIOS vendor of this computer, or "UNKNOWN".
func Vendor() (string, error) {
	l, err := Load()
	if err != nil {
		return "", err
	}
	return l.Vendor(), nil
}

// Model is the system product name of this computer, or "PC".
func Model() (string, error) {
	l, err := Load()
	if err != nil {
		return "", err
	}
	return l.Model(), nil
}

// Field is this computer's field called name (see Library.Field).
func Field(name string) (string, error) {
	l, err := Load()
	if err != nil {
		return "", err
	}
	return l.Field(name)
}

// Fields is every field of this computer that the library knows, by name.
func Fields() (map[string]string, error) {
	l, err := Load()
	if err != nil {
		return nil, err
	}
	return l.Fields()
}

// HardwareIDs is this computer's hardwareId0 to hardwareId14.
func HardwareIDs() ([]string, error) {
	l, err := Load()
	if err != nil {
		return nil, err
	}
	return l.HardwareIDs()
}

// OpenTable decodes a table held as bytes (see Library.OpenTable).
func OpenTable(bytes []byte) (*Table, error) {
	l, err := Load()
	if err != nil {
		return nil, err
	}
	return l.OpenTable(bytes)
}
