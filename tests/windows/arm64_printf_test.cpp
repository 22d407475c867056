// The ARM64 tool's printf (tools/runtime/c_runtime_win_arm64.cpp), run by
// tool_wine_test.sh under arm64 Wine: the conversions it prints, at their
// edges, to both streams; given an argument, one it does not print, which
// must end the process rather than print something else.
#include <climits>
#include <cstdio>

int wmain(int argc, wchar_t **) {
  if (argc > 1) return std::printf("%u\n", 7u) < 0 ? 2 : 0;
  std::printf("[%s] [%d] [%d] [%d] [%%] [%s] [%s]\n", "text", 0, INT_MIN, 42,
              static_cast<const char *>(nullptr), "");
  std::fprintf(stderr, "%s:%d: end\n", "file", -7);
  return 0;
}
