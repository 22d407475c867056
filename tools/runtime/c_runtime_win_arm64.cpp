// What a mingw-w64 C runtime would give the ARM64 varnet-query, which Debian
// has not for ARM64: the start-up, and what the headers ask of the C
// runtime beyond msvcrt.dll. No constructors, destructors or thread-local
// data run, and the tool has none (tests/windows/check_arm64_tool.sh).
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
struct StartupInfo {
  int newMode;
};
int __cdecl __wgetmainargs(int *argc, wchar_t ***argv, wchar_t ***environment, int expandWildcards,
                           StartupInfo *info);
void __cdecl __set_app_type(int type);

// The name the linker starts a console program at, wide or narrow.
void mainCRTStartup();
}
int wmain(int argc, wchar_t **argv);

namespace {

FILE *__cdecl StandardStream(unsigned index) { return &__iob_func()[index]; }

// Text as it is, counted in `written`.
bool Put(FILE *stream, const char *text, std::size_t length, int *written) {
  if (std::fwrite(text, 1, length, stream) != length) return false;
  *written += static_cast<int>(length);
  return true;
}

bool PutDecimal(FILE *stream, int value, int *written) {
  char digits[12];
  char *const end = digits + sizeof digits;
  char *at = end;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--at = '-';
  return Put(stream, at, static_cast<std::size_t>(end - at), written);
}

[[noreturn]] void Unsupported(const char *format) {
  std::fputs("varnet-query: this build cannot print the format \"", stderr);
  std::fputs(format, stderr);
  std::fputs("\"\n", stderr);
  std::abort();
}

}  // namespace

// The headers reach the standard streams through UCRT's function, as an
// import, which msvcrt lacks; msvcrt keeps them in an array.
extern "C" FILE *(__cdecl *__imp___acrt_iob_func)(unsigned index) = StandardStream;

// libstdc++'s headers send printf and its kin here. msvcrt's vfprintf is
// not asked: the arm64 Wine that the tests run on has an msvcrt built for
// Linux, which reads a va_list in Linux's layout. The tool prints with %s
// and %d alone; any other conversion ends the process, loudly, rather than
// print something else.
int __mingw_vfprintf(FILE *stream, const char *format, va_list arguments) noexcept {
  int written = 0;
  const char *text = format;
  for (const char *at = format;; ++at) {
    if (*at != '%' && *at != '\0') continue;
    if (!Put(stream, text, static_cast<std::size_t>(at - text), &written)) return -1;
    if (*at == '\0') return written;
    bool put = false;
    if (*++at == 's') {
      const char *string = va_arg(arguments, const char *);
      if (string == nullptr) string = "(null)";
      put = Put(stream, string, std::strlen(string), &written);
    } else if (*at == 'd') {
      put = PutDecimal(stream, va_arg(arguments, int), &written);
    } else if (*at == '%') {
      put = Put(stream, "%", 1, &written);
    } else {
      Unsupported(format);
    }
    if (!put) return -1;
    text = at + 1;
  }
}

void mainCRTStartup() {
  // A console program: msvcrt reports abort() on stderr, not in a message box.
  __set_app_type(1);
  int argc;
  wchar_t **argv, **environment;
  StartupInfo info = {0};
  if (__wgetmainargs(&argc, &argv, &environment, 0, &info) < 0) std::exit(255);
  std::exit(wmain(argc, argv));
}
