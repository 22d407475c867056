//! The crate on the library that its search finds (VARNET_LIBRARY, say).
//! VARNET_QUERY, when set, is the varnet-query whose field list the crate's
//! must equal; VARNET_SERVED_SAMPLE says the sample table is served as this
//! machine's. The sample is the project's examples/kestrel-k14.rsmb.

use std::path::Path;

fn sample() -> Option<Vec<u8>> {
    let path = Path::new(env!("CARGO_MANIFEST_DIR")).join("../kestrel-k14.rsmb");
    std::fs::read(path).ok()
}

#[test]
fn field_names_are_the_librarys() {
    let tool = match std::env::var("VARNET_QUERY") {
        Ok(tool) => tool,
        Err(_) => return eprintln!("VARNET_QUERY is not set"),
    };
    let out = std::process::Command::new(tool)
        .arg("--list-fields")
        .output()
        .unwrap();
    let want = String::from_utf8(out.stdout).unwrap();
    assert_eq!(varnet::FIELD_NAMES.join("\n"), want.trim_end());
}

#[test]
fn version_is_the_projects() {
    let cmake = Path::new(env!("CARGO_MANIFEST_DIR")).join("../../CMakeLists.txt");
    if let Ok(text) = std::fs::read_to_string(cmake) {
        assert!(
            text.contains(&format!("project(varnet VERSION {}", varnet::VERSION)),
            "{}",
            varnet::VERSION
        );
    }
}

#[test]
fn unknown_fields() {
    let long = "x".repeat(100_000);
    let cases = [
        ("SystemProductName", r#"did you mean "systemProductName"?"#),
        ("source\0x", r#"did you mean "source"?"#), // a NUL does not shorten it into a known name
        ("xyzzy", "varnet::FIELD_NAMES lists them"),
        (long.as_str(), r#"no field "xxxxx"#),
    ];
    for (name, message) in cases {
        match varnet::field(name) {
            Err(error @ varnet::Error::UnknownField { .. }) => {
                let text = error.to_string();
                assert!(
                    text.contains(message) && text.len() <= 160,
                    "{:.30}: {}",
                    name,
                    text
                );
            }
            other => panic!("{:.30}: {:?}", name, other),
        }
    }
}

#[test]
fn the_machine() {
    if std::env::var_os("VARNET_SERVED_SAMPLE").is_none() {
        return eprintln!("the sample table is not served");
    }
    assert_eq!(varnet::vendor().unwrap(), "Kestrel Firmware");
    assert_eq!(varnet::model().unwrap(), "Kestrel K14 Caf\u{e9}");
    assert_eq!(varnet::field("computerKind").unwrap(), "laptop");
    let ids = varnet::hardware_ids().unwrap();
    assert_eq!(
        (ids.len(), ids[3].as_str()),
        (15, "06febdfd-4024-5d8b-b9c9-5481e6db6e4d")
    );
}

#[test]
fn a_table() {
    let bytes = match sample() {
        Some(bytes) => bytes,
        None => return eprintln!("not in the project's tree"),
    };
    let table = varnet::Table::from_bytes(&bytes).unwrap();
    drop(bytes); // the table keeps no reference to them
    assert_eq!(
        (table.vendor().as_str(), table.model().as_str()),
        ("Kestrel Firmware", "Kestrel K14 Caf\u{e9}")
    );
    let fields = table.fields().unwrap();
    assert!(fields.contains(&("source", "table".to_string())), "{:?}", fields);
    assert!(fields.contains(&("computerMaker", "Kestrel Werkst\u{e4}tten".to_string())));
    // Many threads on one table at once.
    std::thread::scope(|scope| {
        for _ in 0..8 {
            scope.spawn(|| {
                for _ in 0..200 {
                    assert_eq!(table.field("systemProductName").unwrap(), "Kestrel K14 Caf\u{e9}");
                }
            });
        }
    });
    let error = table.field("chassistype").unwrap_err();
    assert_eq!(
        error,
        varnet::Error::UnknownField {
            name: "chassistype".into(),
            nearest: Some("chassisType")
        }
    );
}

#[test]
fn tables_refused() {
    let good = match sample() {
        Some(bytes) => bytes,
        None => return eprintln!("not in the project's tree"),
    };
    let cut = &good[..good.len() - 10]; // shorter than its header says
    for bytes in [&b""[..], b"not a table", cut] {
        assert_eq!(
            varnet::Table::from_bytes(bytes).unwrap_err(),
            varnet::Error::UnknownFormat,
            "{:?}",
            &bytes[..bytes.len().min(12)]
        );
    }
}
