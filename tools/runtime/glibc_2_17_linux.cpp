// varnet-query runs on glibc 2.17 and later, though built with a newer one.
// The linker's --wrap (tools/CMakeLists.txt) sends the calls whose default
// symbol version is newer here, and each is passed on to the oldest version
// of the function, which newer glibc keeps for old programs.
#include <dlfcn.h>
#include <sys/stat.h>

// The machine's first symbol version, and the version of struct stat's
// layout that stat and fstat gave __xstat and __fxstat before glibc 2.33.
// On 64-bit RISC-V the first glibc is 2.27, and the floor with it.
#if defined(__x86_64__)
#define VARNET_FIRST_GLIBC "GLIBC_2.2.5"
constexpr int kStatLayout = 1;
#elif defined(__aarch64__)
#define VARNET_FIRST_GLIBC "GLIBC_2.17"
constexpr int kStatLayout = 0;
#elif defined(__arm__)
#define VARNET_FIRST_GLIBC "GLIBC_2.4"
constexpr int kStatLayout = 3;
#elif defined(__riscv) && __riscv_xlen == 64
#define VARNET_FIRST_GLIBC "GLIBC_2.27"
constexpr int kStatLayout = 0;
#else
#error "no first glibc symbol version known for this machine"
#endif
#define VARNET_OLDEST(name) __asm__(".symver varnet_" #name ", " #name "@" VARNET_FIRST_GLIBC)

extern "C" {

// glibc 2.34 moved the dl functions from libdl into libc, with new versions.
// The old ones are in libdl before 2.34 (the tool needs libdl.so.2 for them)
// and in libc from then on.
void *varnet_dlopen(const char *file, int mode);
void *varnet_dlsym(void *library, const char *name);
char *varnet_dlerror();
int varnet_dlclose(void *library);
int varnet_dladdr(const void *address, Dl_info *info);
VARNET_OLDEST(dlopen);
VARNET_OLDEST(dlsym);
VARNET_OLDEST(dlerror);
VARNET_OLDEST(dlclose);
VARNET_OLDEST(dladdr);
void *__wrap_dlopen(const char *file, int mode) { return varnet_dlopen(file, mode); }
void *__wrap_dlsym(void *library, const char *name) { return varnet_dlsym(library, name); }
char *__wrap_dlerror() { return varnet_dlerror(); }
int __wrap_dlclose(void *library) { return varnet_dlclose(library); }
int __wrap_dladdr(const void *address, Dl_info *info) { return varnet_dladdr(address, info); }

#if defined(__arm__)
// Built with 64-bit file offsets (cmake/compiler_flags.cmake), where stat
// and fstat are stat64 and fstat64; before 2.33 those were inline calls of
// __xstat64 and __fxstat64.
int varnet___xstat64(int layout, const char *path, struct stat *info);
int varnet___fxstat64(int layout, int fd, struct stat *info);
VARNET_OLDEST(__xstat64);
VARNET_OLDEST(__fxstat64);
int __wrap_stat64(const char *path, struct stat *info) {
  return varnet___xstat64(kStatLayout, path, info);
}
int __wrap_fstat64(int fd, struct stat *info) { return varnet___fxstat64(kStatLayout, fd, info); }
#else
// Before 2.33 stat and fstat were inline calls of __xstat and __fxstat.
int varnet___xstat(int layout, const char *path, struct stat *info);
int varnet___fxstat(int layout, int fd, struct stat *info);
VARNET_OLDEST(__xstat);
VARNET_OLDEST(__fxstat);
int __wrap_stat(const char *path, struct stat *info) {
  return varnet___xstat(kStatLayout, path, info);
}
int __wrap_fstat(int fd, struct stat *info) { return varnet___fxstat(kStatLayout, fd, info); }
#endif

// The start files of glibc 2.34 and later call the 2.34 __libc_start_main
// with no initializer, and it runs the program's constructors itself. The
// older version runs the initializer it is given, as the older start files
// passed it (__libc_csu_init): this one does that work.
using MainFunction = int (*)(int, char **, char **);
using InitFunction = void (*)(int, char **, char **);
int varnet___libc_start_main(MainFunction main, int argc, char **argv, InitFunction init,
                             void (*fini)(), void (*loaderFini)(), void *stackEnd);
VARNET_OLDEST(__libc_start_main);

// From the start files (crti.o; none on 64-bit RISC-V) and the linker. The
// dynamic loader runs the preinit array itself.
void _init() __attribute__((weak));
extern const InitFunction __init_array_start[] __attribute__((visibility("hidden")));
extern const InitFunction __init_array_end[] __attribute__((visibility("hidden")));

static void RunInitializers(int argc, char **argv, char **environment) {
  if (_init != nullptr) _init();
  for (const InitFunction *f = __init_array_start; f != __init_array_end; ++f)
    (*f)(argc, argv, environment);
}

int __wrap___libc_start_main(MainFunction main, int argc, char **argv, InitFunction init,
                             void (*fini)(), void (*loaderFini)(), void *stackEnd) {
  return varnet___libc_start_main(main, argc, argv, init != nullptr ? init : RunInitializers, fini,
                                  loaderFini, stackEnd);
}

}  // extern "C"
