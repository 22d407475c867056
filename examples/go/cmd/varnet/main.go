// Command varnet prints what Varnet answers: the vendor and the model, then
// every field the library knows, one "name: text" a line ("name:" alone for
// an empty one); this computer's, or with -table FILE a saved table's.
//
//	go run varnet.dev/varnet/cmd/varnet [-table FILE] [-library PATH]
package main

import (
	"flag"
	"fmt"
	"os"

	"varnet.dev/varnet"
)

// device is what a Library and a Table both answer.
type device interface {
	Vendor() string
	Model() string
	Fields() (map[string]string, error)
}

func main() {
	table := flag.String("table", "", "a saved table or device tree to decode instead of this computer's")
	path := flag.String("library", "", "the Varnet library to load instead of the one the search finds")
	flag.Parse()
	if err := run(*table, *path); err != nil {
		fmt.Fprintln(os.Stderr, "varnet:", err)
		os.Exit(1)
	}
}

func run(tablePath, libraryPath string) error {
	library, err := varnet.Open(libraryPath)
	if err != nil {
		return err
	}
	var answers device = library
	if tablePath != "" {
		bytes, err := os.ReadFile(tablePath)
		if err != nil {
			return err
		}
		table, err := library.OpenTable(bytes)
		if err != nil {
			return fmt.Errorf("%s: %w", tablePath, err)
		}
		defer table.Close()
		answers = table
	}
	fields, err := answers.Fields()
	if err != nil {
		return err
	}
	fmt.Printf("vendor: %s\nmodel: %s\n", answers.Vendor(), answers.Model())
	for _, name := range varnet.FieldNames() {
		if value, ok := fields[name]; ok && value != "" {
			fmt.Printf("%s: %s\n", name, value)
		} else if ok {
			fmt.Printf("%s:\n", name)
		}
	}
	return nil
}
