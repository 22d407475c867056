//! The library, opened at run time with the system's own loader (dlopen, or
//! LoadLibraryW on Windows), declared here by hand: no dependency, no
//! library needed to build, and a missing or older one is an error, not a
//! program that fails to start.

use std::ffi::CString;
use std::os::raw::{c_char, c_int, c_void};

pub type Answer = unsafe extern "C" fn(*mut c_char) -> c_int;
pub type Field = unsafe extern "C" fn(*const c_char, *mut c_char) -> c_int;
pub type OpenTable = unsafe extern "C" fn(*const c_void, usize, *mut *mut c_void) -> c_int;
pub type TableField = unsafe extern "C" fn(*const c_void, *const c_char, *mut c_char) -> c_int;
pub type CloseTable = unsafe extern "C" fn(*mut c_void);

/// The exports of a loaded library, which stays loaded.
pub struct Exports {
    pub vendor: Answer,
    pub model: Answer,
    pub field: Option<Field>,
    pub open_table: Option<OpenTable>,
    pub table_field: Option<TableField>,
    pub close_table: Option<CloseTable>,
}

#[cfg(unix)]
mod system {
    use std::ffi::{CStr, CString};
    use std::os::raw::{c_char, c_int, c_void};

    const RTLD_NOW: c_int = 2;

    // glibc before 2.34 keeps these in libdl.
    #[cfg_attr(all(target_os = "linux", target_env = "gnu"), link(name = "dl"))]
    extern "C" {
        fn dlopen(filename: *const c_char, flags: c_int) -> *mut c_void;
        fn dlsym(handle: *mut c_void, symbol: *const c_char) -> *mut c_void;
        fn dlerror() -> *mut c_char;
    }

    pub fn open(path: &str) -> Result<*mut c_void, String> {
        let name = CString::new(path).map_err(|_| format!("{:?}: a path holding a NUL", path))?;
        let handle = unsafe { dlopen(name.as_ptr(), RTLD_NOW) };
        if handle.is_null() {
            let reason = unsafe { dlerror() };
            return Err(if reason.is_null() {
                format!("{}: cannot be loaded", path)
            } else {
                unsafe { CStr::from_ptr(reason) }.to_string_lossy().into_owned()
            });
        }
        Ok(handle)
    }

    pub fn symbol(handle: *mut c_void, name: &CString) -> *mut c_void {
        unsafe { dlsym(handle, name.as_ptr()) }
    }
}

#[cfg(windows)]
mod system {
    use std::ffi::CString;
    use std::os::raw::{c_char, c_void};

    #[link(name = "kernel32")]
    extern "system" {
        fn LoadLibraryW(name: *const u16) -> *mut c_void;
        fn GetProcAddress(module: *mut c_void, name: *const c_char) -> *mut c_void;
        fn GetLastError() -> u32;
    }

    pub fn open(path: &str) -> Result<*mut c_void, String> {
        let wide: Vec<u16> = path.encode_utf16().chain(Some(0)).collect();
        let handle = unsafe { LoadLibraryW(wide.as_ptr()) };
        if handle.is_null() {
            return Err(format!("{}: LoadLibrary failed, error {}", path, unsafe {
                GetLastError()
            }));
        }
        Ok(handle)
    }

    pub fn symbol(handle: *mut c_void, name: &CString) -> *mut c_void {
        unsafe { GetProcAddress(handle, name.as_ptr()) }
    }
}

fn symbol(handle: *mut c_void, name: &str) -> *mut c_void {
    system::symbol(handle, &CString::new(name).expect("an export's name"))
}

/// Loads `path` and finds its exports.
pub fn open(path: &str) -> Result<Exports, String> {
    let handle = system::open(path)?;
    let (vendor, model) = (
        symbol(handle, "GetDeviceVendor"),
        symbol(handle, "GetDeviceModel"),
    );
    if vendor.is_null() || model.is_null() {
        return Err(format!(
            "{}: no GetDeviceVendor and GetDeviceModel: not Varnet",
            path
        ));
    }
    // Each pointer is the export varnet.h declares under that name, of
    // that type; the library is never unloaded.
    unsafe {
        Ok(Exports {
            vendor: std::mem::transmute::<*mut c_void, Answer>(vendor),
            model: std::mem::transmute::<*mut c_void, Answer>(model),
            field: optional(symbol(handle, "GetDeviceField")),
            open_table: optional(symbol(handle, "OpenDeviceTable")),
            table_field: optional(symbol(handle, "GetTableField")),
            close_table: optional(symbol(handle, "CloseDeviceTable")),
        })
    }
}

/// A function pointer of type `F` from an address, or none for null.
unsafe fn optional<F: Copy>(address: *mut c_void) -> Option<F> {
    if address.is_null() {
        None
    } else {
        Some(std::mem::transmute_copy::<*mut c_void, F>(&address))
    }
}
