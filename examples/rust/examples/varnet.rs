//! Prints what Varnet answers: the vendor and the model, then every field
//! the library knows, one "name: text" a line ("name:" alone for an empty
//! one); this computer's, or with --table FILE a saved table's.
//!
//!     cargo run --example varnet -- [--table FILE] [--library PATH]

use std::process::ExitCode;

fn print(vendor: String, model: String, fields: Vec<(&str, String)>) {
    println!("vendor: {}\nmodel: {}", vendor, model);
    for (name, value) in fields {
        if value.is_empty() {
            println!("{}:", name);
        } else {
            println!("{}: {}", name, value);
        }
    }
}

fn run(table: Option<String>, library: Option<String>) -> Result<(), String> {
    let library = match library {
        Some(path) => varnet::Library::open(path),
        None => varnet::Library::find(),
    }
    .map_err(|e| e.to_string())?;
    match table {
        Some(path) => {
            let bytes = std::fs::read(&path).map_err(|e| format!("{}: {}", path, e))?;
            let table = library
                .open_table(&bytes)
                .map_err(|e| format!("{}: {}", path, e))?;
            print(
                table.vendor(),
                table.model(),
                table.fields().map_err(|e| e.to_string())?,
            );
        }
        None => print(
            library.vendor(),
            library.model(),
            library.fields().map_err(|e| e.to_string())?,
        ),
    }
    Ok(())
}

fn main() -> ExitCode {
    let (mut table, mut library) = (None, None);
    let mut args = std::env::args().skip(1);
    while let Some(arg) = args.next() {
        match arg.as_str() {
            "--table" => table = args.next(),
            "--library" => library = args.next(),
            _ => {
                eprintln!("usage: varnet [--table FILE] [--library PATH]");
                return ExitCode::from(2);
            }
        }
    }
    match run(table, library) {
        Ok(()) => ExitCode::SUCCESS,
        Err(message) => {
            eprintln!("varnet: {}", message);
            ExitCode::FAILURE
        }
    }
}
