//! The field names, and the one nearest to a name that is none of them.

/// The names [`crate::field`] takes, in the library's order. The library
/// lists them nowhere a program can ask; the tests hold this list equal to
/// `varnet-query --list-fields`.
#[rustfmt::skip]
pub const FIELD_NAMES: &[&str] = &[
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
];

/// The same name but for case, else the first that holds it, else one at
/// most two edits away.
pub fn nearest(name: &str) -> Option<&'static str> {
    if name.chars().count() > super::LONGEST_SHOWN {
        return None;
    }
    let lower = name.to_lowercase();
    let known = || FIELD_NAMES.iter().copied();
    known()
        .find(|k| k.to_lowercase() == lower)
        .or_else(|| known().find(|k| lower.chars().count() >= 3 && k.to_lowercase().contains(&lower)))
        .or_else(|| {
            let close = known()
                .map(|k| (edits(&lower, &k.to_lowercase()), k))
                .filter(|&(e, _)| e < 3);
            // The first of the fewest edits.
            close
                .fold(None, |best: Option<(usize, &'static str)>, c| match best {
                    Some(b) if b.0 <= c.0 => Some(b),
                    _ => Some(c),
                })
                .map(|(_, k)| k)
        })
}

/// The Levenshtein distance, one row at a time.
fn edits(a: &str, b: &str) -> usize {
    let b: Vec<char> = b.chars().collect();
    let mut row: Vec<usize> = (0..=b.len()).collect();
    for (i, ca) in a.chars().enumerate() {
        let mut diagonal = row[0];
        row[0] = i + 1;
        for j in 1..=b.len() {
            let above = row[j];
            row[j] = (row[j] + 1)
                .min(row[j - 1] + 1)
                .min(diagonal + usize::from(ca != b[j - 1]));
            diagonal = above;
        }
    }
    row[b.len()]
}

#[cfg(test)]
mod tests {
    #[test]
    fn the_nearest_name() {
        let long = "systemManufacturer".repeat(10000);
        let cases = [
            ("systemmanufacturer", Some("systemManufacturer")), // the same but for case
            ("HARDWAREID3", Some("hardwareId3")),
            ("family", Some("systemFamily")), // the first that holds it
            ("model", Some("computerModel")),
            ("chasisType", Some("chassisType")), // one edit away
            ("xyzzy", None),
            ("ab", None),
            (long.as_str(), None),
        ];
        for (name, want) in cases {
            assert_eq!(super::nearest(name), want, "{:.30}", name);
        }
    }
}
