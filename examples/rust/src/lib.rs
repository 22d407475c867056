//! Which computer is this? The vendor and the model, and every other field
//! of the firmware's record (the SMBIOS table, or a board's device tree), as
//! the Varnet library reads them.
//!
//! ```no_run
//! println!("{} {}", varnet::vendor()?, varnet::model()?);
//! println!("{}", varnet::field("systemFamily")?);
//! let ids = varnet::hardware_ids()?;
//! // A table saved elsewhere (varnet-query can write one), without root:
//! let table = varnet::Table::from_bytes(&std::fs::read("machine.rsmb").unwrap())?;
//! println!("{}", table.model());
//! # Ok::<(), varnet::Error>(())
//! ```
//!
//! The crate opens the native library at run time, looking in this order:
//! the path given to [`Library::open`], the `VARNET_LIBRARY` environment
//! variable, the library beside the program, the one of the install the
//! program lies in (`lib/` beside its `bin/`), then the system's search:
//! `libvarnet.so.1`, then `libvarnet.so` (`varnet.dll` on Windows).

mod decode;
mod names;
mod native;

use std::ffi::CString;
use std::fmt;
use std::os::raw::{c_char, c_void};
use std::path::{Path, PathBuf};
use std::sync::Mutex;

pub use names::FIELD_NAMES;

/// The version of Varnet this crate was released with.
pub const VERSION: &str = env!("CARGO_PKG_VERSION");

const BUFFER_SIZE: usize = 1023; // VARNET_BUFFER_SIZE: the longest answer and its NUL
const HARDWARE_ID_COUNT: usize = 15;
const LONGEST_SHOWN: usize = 64; // beyond any name: not compared, and cut short

/// What can go wrong.
#[derive(Debug, Clone, PartialEq, Eq)]
#[non_exhaustive]
pub enum Error {
    /// No library loaded: why, for each file tried.
    Load(String),
    /// A name the library does not know, and the known one nearest to it.
    UnknownField {
        name: String,
        nearest: Option<&'static str>,
    },
    /// A field of a newer Varnet than the library loaded.
    NewerField(String),
    /// The library is older than the version named: it lacks an export.
    OldLibrary(&'static str),
    /// Bytes that are neither a saved table nor (on Linux) a device tree.
    UnknownFormat,
    /// The library ran out of memory decoding a table.
    NoMemory,
}

fn shown(name: &str) -> String {
    if name.chars().count() <= LONGEST_SHOWN {
        return name.to_owned();
    }
    name.chars().take(LONGEST_SHOWN - 3).collect::<String>() + "..."
}

impl fmt::Display for Error {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            Error::Load(reasons) => write!(f, "cannot load Varnet: {}", reasons),
            Error::UnknownField {
                name,
                nearest: Some(nearest),
            } => {
                write!(f, "no field {:?}: did you mean {:?}?", shown(name), nearest)
            }
            Error::UnknownField { name, nearest: None } => {
                write!(f, "no field {:?} (varnet::FIELD_NAMES lists them)", shown(name))
            }
            Error::NewerField(name) => {
                write!(
                    f,
                    "{:?} is a field of a newer Varnet than the library loaded",
                    name
                )
            }
            Error::OldLibrary(version) => write!(f, "the Varnet library is older than {}", version),
            Error::UnknownFormat => f.write_str("neither a saved firmware table nor a device tree"),
            Error::NoMemory => f.write_str("out of memory decoding the table"),
        }
    }
}

impl std::error::Error for Error {}

fn unknown_field(name: &str) -> Error {
    if FIELD_NAMES.contains(&name) {
        Error::NewerField(name.to_owned())
    } else {
        Error::UnknownField {
            name: name.to_owned(),
            nearest: names::nearest(name),
        }
    }
}

/// Calls an export that fills a buffer, and decodes the answer (`None` for
/// the -1 of an unknown name).
fn ask(call: impl FnOnce(*mut c_char) -> i32) -> Option<String> {
    let mut buffer = [0u8; BUFFER_SIZE];
    let length = call(buffer.as_mut_ptr() as *mut c_char);
    if length < 0 {
        return None;
    }
    Some(decode::decode(&buffer[..(length as usize).min(BUFFER_SIZE - 1)]))
}

/// A loaded Varnet library; it stays loaded.
pub struct Library {
    path: String,
    exports: native::Exports,
}

impl fmt::Debug for Library {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("Library").field("path", &self.path).finish()
    }
}

fn candidates() -> Vec<String> {
    if let Some(path) = std::env::var_os("VARNET_LIBRARY").filter(|path| !path.is_empty()) {
        return vec![path.to_string_lossy().into_owned()];
    }
    let (names, install_folder): (&[&str], &str) = if cfg!(windows) {
        (&["varnet.dll"], "bin")
    } else {
        (&["libvarnet.so.1", "libvarnet.so"], "lib")
    };
    let mut files = Vec::new();
    if let Some(here) = std::env::current_exe()
        .ok()
        .and_then(|p| p.parent().map(Path::to_path_buf))
    {
        for folder in [here.clone(), here.join("..").join(install_folder)] {
            // Only files that are there: a search by bare name then reports
            // why the system's search failed.
            let found = names
                .iter()
                .map(|name| folder.join(name))
                .filter(|file| file.is_file());
            files.extend(found.map(|file: PathBuf| file.to_string_lossy().into_owned()));
        }
    }
    files.extend(names.iter().map(|name| name.to_string()));
    files
}

impl Library {
    /// Loads the library at `path`.
    pub fn open<P: AsRef<Path>>(path: P) -> Result<Library, Error> {
        let path = path.as_ref().to_string_lossy().into_owned();
        let exports = native::open(&path).map_err(Error::Load)?;
        Ok(Library { path, exports })
    }

    /// Finds and loads the library as the crate's documentation says, anew
    /// on each call ([`load`] keeps the one it found).
    pub fn find() -> Result<Library, Error> {
        let mut reasons = Vec::new();
        for name in candidates() {
            match native::open(&name) {
                Ok(exports) => return Ok(Library { path: name, exports }),
                Err(reason) => reasons.push(reason),
            }
        }
        Err(Error::Load(reasons.join("; ")))
    }

    /// The file or name the library was loaded from.
    pub fn path(&self) -> &str {
        &self.path
    }

    /// The BIOS vendor, or "UNKNOWN".
    pub fn vendor(&self) -> String {
        ask(|buffer| unsafe { (self.exports.vendor)(buffer) }).unwrap_or_default()
    }

    /// The system product name, or "PC".
    pub fn model(&self) -> String {
        ask(|buffer| unsafe { (self.exports.model)(buffer) }).unwrap_or_default()
    }

    /// The record's field called `name`, "" where the firmware gave none.
    pub fn field(&self, name: &str) -> Result<String, Error> {
        let call = self.exports.field.ok_or(Error::OldLibrary("1.1.0"))?;
        // A NUL would shorten the name into another one.
        let text = CString::new(name).map_err(|_| unknown_field(name))?;
        ask(|buffer| unsafe { call(text.as_ptr(), buffer) }).ok_or_else(|| unknown_field(name))
    }

    /// Every field the library knows, in the library's order.
    pub fn fields(&self) -> Result<Vec<(&'static str, String)>, Error> {
        all_fields(|name| self.field(name))
    }

    /// `hardwareId0` to `hardwareId14` ("" for one whose parts the firmware lacks).
    pub fn hardware_ids(&self) -> Result<Vec<String>, Error> {
        hardware_ids_of(|name| self.field(name))
    }

    /// Decodes a table the program holds as bytes: see [`Table::from_bytes`].
    pub fn open_table(&self, bytes: &[u8]) -> Result<Table<'_>, Error> {
        let e = &self.exports;
        let (open, _, _) = match (e.open_table, e.table_field, e.close_table) {
            (Some(open), Some(field), Some(close)) => (open, field, close),
            _ => return Err(Error::OldLibrary("1.4.0")),
        };
        let mut handle: *mut c_void = std::ptr::null_mut();
        match unsafe { open(bytes.as_ptr() as *const c_void, bytes.len(), &mut handle) } {
            0 if !handle.is_null() => Ok(Table {
                library: self,
                handle,
            }),
            -2 => Err(Error::NoMemory),
            _ => Err(Error::UnknownFormat),
        }
    }
}

fn all_fields(field: impl Fn(&str) -> Result<String, Error>) -> Result<Vec<(&'static str, String)>, Error> {
    let mut fields = Vec::with_capacity(FIELD_NAMES.len());
    for &name in FIELD_NAMES {
        match field(name) {
            Ok(value) => fields.push((name, value)),
            Err(Error::NewerField(_)) => {} // a field of a newer library
            Err(error) => return Err(error),
        }
    }
    Ok(fields)
}

fn hardware_ids_of(field: impl Fn(&str) -> Result<String, Error>) -> Result<Vec<String>, Error> {
    (0..HARDWARE_ID_COUNT)
        .map(|i| field(&format!("hardwareId{}", i)))
        .collect()
}

static LOADED: Mutex<Option<&'static Library>> = Mutex::new(None);

/// The library found by the search, loaded on the first call that succeeds
/// (a failure is tried again on the next).
pub fn load() -> Result<&'static Library, Error> {
    let mut loaded = LOADED.lock().unwrap_or_else(|poisoned| poisoned.into_inner());
    if let Some(library) = *loaded {
        return Ok(library);
    }
    let library: &'static Library = Box::leak(Box::new(Library::find()?));
    *loaded = Some(library);
    Ok(library)
}

/// This computer's BIOS vendor, or "UNKNOWN".
pub fn vendor() -> Result<String, Error> {
    Ok(load()?.vendor())
}

/// This computer's system product name, or "PC".
pub fn model() -> Result<String, Error> {
    Ok(load()?.model())
}

/// This computer's field called `name` (see [`Library::field`]).
pub fn field(name: &str) -> Result<String, Error> {
    load()?.field(name)
}

/// Every field of this computer that the library knows, in its order.
pub fn fields() -> Result<Vec<(&'static str, String)>, Error> {
    load()?.fields()
}

/// This computer's `hardwareId0` to `hardwareId14`.
pub fn hardware_ids() -> Result<Vec<String>, Error> {
    load()?.hardware_ids()
}

/// A firmware table decoded from bytes the program holds, with the same
/// calls as the machine's. Threads may share it; it is freed when dropped.
pub struct Table<'a> {
    library: &'a Library,
    handle: *mut c_void,
}

// The library lets any number of threads query one table at once.
unsafe impl Send for Table<'_> {}
unsafe impl Sync for Table<'_> {}

impl Table<'static> {
    /// Decodes `bytes`: a saved table in the layout that Windows'
    /// `GetSystemFirmwareTable('RSMB')` returns (varnet-query can write one),
    /// or on Linux a flattened device tree (`.dtb`). The bytes are not kept.
    /// [`Error::UnknownFormat`] for anything else.
    pub fn from_bytes(bytes: &[u8]) -> Result<Table<'static>, Error> {
        load()?.open_table(bytes)
    }
}

impl Table<'_> {
    /// The table's field called `name`, as [`Library::field`] answers for a
    /// machine with this table.
    pub fn field(&self, name: &str) -> Result<String, Error> {
        let call = self
            .library
            .exports
            .table_field
            .ok_or(Error::OldLibrary("1.4.0"))?;
        let text = CString::new(name).map_err(|_| unknown_field(name))?;
        ask(|buffer| unsafe { call(self.handle, text.as_ptr(), buffer) }).ok_or_else(|| unknown_field(name))
    }

    /// The table's `biosVendor`, or "UNKNOWN" when it is empty.
    pub fn vendor(&self) -> String {
        self.field("biosVendor")
            .ok()
            .filter(|v| !v.is_empty())
            .unwrap_or_else(|| "UNKNOWN".into())
    }

    /// The table's `systemProductName`, or "PC" when it is empty.
    pub fn model(&self) -> String {
        self.field("systemProductName")
            .ok()
            .filter(|v| !v.is_empty())
            .unwrap_or_else(|| "PC".into())
    }

    /// Every field of the table, in the library's order.
    pub fn fields(&self) -> Result<Vec<(&'static str, String)>, Error> {
        all_fields(|name| self.field(name))
    }

    /// The table's `hardwareId0` to `hardwareId14`.
    pub fn hardware_ids(&self) -> Result<Vec<String>, Error> {
        hardware_ids_of(|name| self.field(name))
    }
}

impl Drop for Table<'_> {
    fn drop(&mut self) {
        if let Some(close) = self.library.exports.close_table {
            unsafe { close(self.handle) }
        }
    }
}

impl fmt::Debug for Table<'_> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("Table")
            .field("library", &self.library.path)
            .finish()
    }
}
