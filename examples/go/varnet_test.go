package varnet

import (
	"errors"
	"os"
	"os/exec"
	"regexp"
	"strings"
	"sync"
	"testing"
)

// The tests load the library the package's search finds (VARNET_LIBRARY,
// say). VARNET_QUERY, when set, is the varnet-query whose field list this
// package's must equal; VARNET_SERVED_SAMPLE says the sample table is
// served as this machine's.

func TestNearestName(t *testing.T) {
	cases := []struct{ name, nearest string }{
		{"systemmanufacturer", "systemManufacturer"}, // the same but for case
		{"HARDWAREID3", "hardwareId3"},
		{"family", "systemFamily"}, // the first that holds it
		{"model", "computerModel"},
		{"chasisType", "chassisType"}, // one edit away
		{"xyzzy", ""},
		{"ab", ""}, // too short to be held, too far to be close
		{strings.Repeat("systemManufacturer", 10000), ""},
	}
	for _, c := range cases {
		if got := nearestName(c.name); got != c.nearest {
			t.Errorf("nearestName(%.30q) = %q, want %q", c.name, got, c.nearest)
		}
	}
}

func TestDecode(t *testing.T) {
	cases := []struct{ raw, want string }{
		{"Caf\xc3\xa9 \xe2\x98\x95", "Caf\u00e9 \u2615"},
		{"\xed\xa0\xbd\xed\xb8\x80", "\U0001F600"}, // surrogate halves joined
		{"\xf0\x9f\x98\x80", "\U0001F600"},
		{"A\xed\xa0\xbd", "A\uFFFD"},                 // a half alone
		{"\xed\xb8\x80\xed\xa0\xbd", "\uFFFD\uFFFD"}, // halves in the wrong order
		{"\x80A\xc3", "\uFFFDA\uFFFD"},               // a stray continuation, a cut sequence
		{"\xe2\x98", "\uFFFD"},
	}
	for _, c := range cases {
		buffer := make([]byte, bufferSize)
		copy(buffer, c.raw)
		if got := decodeText(buffer, len(c.raw)); got != c.want {
			t.Errorf("decodeText(%q) = %q, want %q", c.raw, got, c.want)
		}
	}
}

func library(t *testing.T) *Library {
	l, err := Load()
	if err != nil {
		t.Fatal(err)
	}
	return l
}

func TestFieldNamesAreTheLibrarys(t *testing.T) {
	tool := os.Getenv("VARNET_QUERY")
	if tool == "" {
		t.Skip("VARNET_QUERY is not set")
	}
	out, err := exec.Command(tool, "--list-fields").Output()
	if err != nil {
		t.Fatal(err)
	}
	if got, want := strings.Join(FieldNames(), "\n"), strings.TrimSpace(string(out)); got != want {
		t.Errorf("FieldNames() is\n%s\nvarnet-query --list-fields is\n%s", got, want)
	}
}

func TestVersionIsTheProjects(t *testing.T) {
	cmake, err := os.ReadFile("../../CMakeLists.txt")
	if err != nil {
		t.Skip("not in the project's tree")
	}
	match := regexp.MustCompile(`project\(varnet VERSION ([0-9.]+)`).FindSubmatch(cmake)
	if match == nil || string(match[1]) != Version {
		t.Errorf("Version is %s, the project's %q", Version, match)
	}
}

func TestUnknownField(t *testing.T) {
	l := library(t)
	cases := []struct{ name, message string }{
		{"SystemProductName", `did you mean "systemProductName"?`},
		{"source\x00x", `did you mean "source"?`}, // a NUL does not shorten it into a known name
		{"xyzzy", "varnet.FieldNames lists them"},
		{strings.Repeat("x", 100000), `no field "xxxxx`},
	}
	for _, c := range cases {
		_, err := l.Field(c.name)
		var unknown *UnknownFieldError
		if !errors.As(err, &unknown) || !strings.Contains(err.Error(), c.message) || len(err.Error()) > 160 {
			t.Errorf("Field(%.30q): %v, want an UnknownFieldError saying %s", c.name, err, c.message)
		}
	}
}

func TestMachine(t *testing.T) {
	if os.Getenv("VARNET_SERVED_SAMPLE") == "" {
		t.Skip("the sample table is not served")
	}
	vendor, _ := Vendor()
	model, _ := Model()
	kind, err := Field("computerKind")
	ids, _ := HardwareIDs()
	if vendor != "Kestrel Firmware" || model != "Kestrel K14 Caf\u00e9" || kind != "laptop" || err != nil ||
		len(ids) != 15 || ids[3] != "06febdfd-4024-5d8b-b9c9-5481e6db6e4d" {
		t.Errorf("on the sample: %q %q %q %v %q", vendor, model, kind, err, ids)
	}
}

func sample(t *testing.T) []byte {
	bytes, err := os.ReadFile("../kestrel-k14.rsmb")
	if err != nil {
		t.Skip("not in the project's tree")
	}
	return bytes
}

func TestTable(t *testing.T) {
	table, err := library(t).OpenTable(sample(t))
	if err != nil {
		t.Fatal(err)
	}
	defer table.Close()
	fields, err := table.Fields()
	if err != nil || table.Vendor() != "Kestrel Firmware" || table.Model() != "Kestrel K14 Caf\u00e9" ||
		fields["source"] != "table" || fields["computerMaker"] != "Kestrel Werkst\u00e4tten" {
		t.Errorf("the sample: %v %q %q %q", err, table.Vendor(), table.Model(), fields)
	}
	// Many goroutines on one table at once.
	var wait sync.WaitGroup
	for i := 0; i < 8; i++ {
		wait.Add(1)
		go func() {
			defer wait.Done()
			for j := 0; j < 200; j++ {
				if got, _ := table.Field("systemProductName"); got != "Kestrel K14 Caf\u00e9" {
					t.Errorf("a goroutine read %q", got)
					return
				}
			}
		}()
	}
	wait.Wait()
	if _, err := table.Field("chassistype"); err == nil || !strings.Contains(err.Error(), `"chassisType"`) {
		t.Errorf("an unknown name: %v", err)
	}
	table.Close()
	if _, err := table.Field("source"); err == nil {
		t.Error("a closed table answered")
	}
}

func TestTableRefused(t *testing.T) {
	l := library(t)
	good := sample(t)
	cut := append([]byte(nil), good[:len(good)-10]...) // shorter than its header says
	for _, bytes := range [][]byte{nil, []byte("not a table"), cut} {
		if table, err := l.OpenTable(bytes); !errors.Is(err, ErrUnknownFormat) || table != nil {
			t.Errorf("OpenTable(%.12q): %v, want ErrUnknownFormat", bytes, err)
		}
	}
}

// A Close while goroutines query: each query answers or says the table is
// closed, never reads a freed one (go test -race sees any unguarded access).
func TestCloseWhileQuerying(t *testing.T) {
	table, err := library(t).OpenTable(sample(t))
	if err != nil {
		t.Fatal(err)
	}
	var wait sync.WaitGroup
	for i := 0; i < 4; i++ {
		wait.Add(1)
		go func() {
			defer wait.Done()
			for j := 0; j < 500; j++ {
				got, err := table.Field("systemProductName")
				if err != nil {
					return
				}
				if got != "Kestrel K14 Caf\u00e9" {
					t.Errorf("a goroutine read %q", got)
					return
				}
			}
		}()
	}
	table.Close()
	wait.Wait()
}
