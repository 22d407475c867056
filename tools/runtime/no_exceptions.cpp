// varnet-query throws nothing and is built without exceptions. The standard
// library's own operator new and error reporters throw, and throwing brings
// in the C++ runtime's exception support and the unwinder, which would tie
// the tool to newer C libraries than it otherwise needs (on Linux, glibc
// 2.32 and 2.35). These take their place: each says what failed and ends the
// process, as the uncaught exception would have.
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

[[noreturn]] void Fail(const char *what) {
  std::fprintf(stderr, "varnet-query: %s\n", what);
  std::abort();
}

}  // namespace

void *operator new(std::size_t size) {
  if (void *block = std::malloc(size == 0 ? 1 : size)) return block;
  Fail("out of memory");
}
void operator delete(void *block) noexcept { std::free(block); }
void operator delete(void *block, std::size_t) noexcept { std::free(block); }

// All of the library's reporters that one object file of it defines, so
// that none of them is taken from it.
namespace std {
void __throw_bad_exception() { Fail("bad exception"); }
void __throw_bad_alloc() { Fail("out of memory"); }
void __throw_bad_array_new_length() { Fail("bad array length"); }
void __throw_bad_cast() { Fail("bad cast"); }
void __throw_bad_typeid() { Fail("bad typeid"); }
void __throw_logic_error(const char *what) { Fail(what); }
void __throw_domain_error(const char *what) { Fail(what); }
void __throw_invalid_argument(const char *what) { Fail(what); }
void __throw_length_error(const char *what) { Fail(what); }
void __throw_out_of_range(const char *what) { Fail(what); }
void __throw_out_of_range_fmt(const char *what, ...) { Fail(what); }
void __throw_runtime_error(const char *what) { Fail(what); }
void __throw_range_error(const char *what) { Fail(what); }
void __throw_overflow_error(const char *what) { Fail(what); }
void __throw_underflow_error(const char *what) { Fail(what); }

// A failed check of _GLIBCXX_ASSERTIONS (an index out of range, say).
void __glibcxx_assert_fail(const char *file, int line, const char *function,
                           const char *condition) noexcept {
  std::fprintf(stderr, "%s:%d: %s: assertion '%s' failed\n", file, line, function, condition);
  std::abort();
}
}  // namespace std
