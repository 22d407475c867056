/* A program as a user of Varnet writes one: includes varnet.h, links the
 * library, asks both questions and checks the answers against the UTF-8
 * bytes given in hex. Built with VARNET_EXPECTED_VERSION, it also checks that
 * the header's version macros name the package's version.
 * Usage: consumer VENDOR_HEX MODEL_HEX */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "varnet.h"

#define TEXT(x) #x
#define VALUE_TEXT(x) TEXT(x)
#define HEADER_VERSION             \
  VALUE_TEXT(VARNET_VERSION_MAJOR) \
  "." VALUE_TEXT(VARNET_VERSION_MINOR) "." VALUE_TEXT(VARNET_VERSION_PATCH)

static int failed = 0;

static void FromHex(const char *hex, char *out) {
  size_t i, n = strlen(hex) / 2;
  for (i = 0; i < n; ++i) {
    char pair[3];
    pair[0] = hex[2 * i];
    pair[1] = hex[2 * i + 1];
    pair[2] = 0;
    out[i] = (char)strtoul(pair, NULL, 16);
  }
  out[n] = 0;
}

static void Expect(const char *what, int length, const char *answer, const char *expected) {
  printf("%s: \"%s\"\n", what, answer);
  if (length != (int)strlen(expected) || strcmp(answer, expected) != 0) {
    printf("FAILED: %s: %d bytes, wanted %d\n", what, length, (int)strlen(expected));
    ++failed;
  }
}

int main(int argc, char **argv) {
  static char vendor[VARNET_BUFFER_SIZE], model[VARNET_BUFFER_SIZE];
  static char wantVendor[1024], wantModel[1024];
  if (argc != 3 || strlen(argv[1]) > 2000 || strlen(argv[2]) > 2000) {
    printf("usage: consumer VENDOR_HEX MODEL_HEX\n");
    return 2;
  }
  FromHex(argv[1], wantVendor);
  FromHex(argv[2], wantModel);
  Expect("vendor", GetDeviceVendor(vendor), vendor, wantVendor);
  Expect("model", GetDeviceModel(model), model, wantModel);
#ifdef VARNET_EXPECTED_VERSION
  printf("version: %s\n", HEADER_VERSION);
  if (strcmp(HEADER_VERSION, VARNET_EXPECTED_VERSION) != 0) {
    printf("FAILED: varnet.h says %s, the package %s\n", HEADER_VERSION, VARNET_EXPECTED_VERSION);
    ++failed;
  }
#endif
  return failed ? 1 : 0;
}
