/* The Node.js addon: Varnet's C calls as JavaScript functions, over
   Node-API 8 (Node 16 and later). The package's index.js builds the API on
   these; this file only crosses between the two:

     vendor(), model()        GetDeviceVendor and GetDeviceModel
     field(name)              GetDeviceField; null for a name it does not know
     openTable(bytes)         OpenDeviceTable on a Uint8Array: the table as an
                              object to pass back, or the library's error code
     tableField(table, name)  GetTableField; null for an unknown name

   Every answer is decoded from the library's UTF-8 here (decode_text). The
   addon links nothing from Node: on Linux the napi_* functions are left for
   the host process to resolve, and on Windows they are looked up in the
   host's own executable when the module registers (napi_functions.h). */
#include "napi_functions.h"
#include "text_decoding.h"
#include "varnet.h"

#define NAME_SIZE 128 /* longer than any field name: a longer one is unknown */

static int is_ascii(const char *text, size_t length) {
  size_t i;
  for (i = 0; i < length; i++)
    if ((unsigned char)text[i] >= 0x80) return 0;
  return 1;
}

/* A string made from an answer of `length` bytes in `buffer`; NULL when the
   length says the name was unknown. */
static napi_value answer_value(napi_env env, int length, const char *buffer) {
  uint16_t units[VARNET_BUFFER_SIZE];
  napi_value value = NULL;
  size_t count;
  if (length < 0) {
    napi_get_null(env, &value);
    return value;
  }
  if (length > VARNET_BUFFER_SIZE - 1) length = VARNET_BUFFER_SIZE - 1;
  if (is_ascii(buffer, (size_t)length)) { /* most answers: V8 keeps them one byte a character */
    napi_create_string_latin1(env, buffer, (size_t)length, &value);
    return value;
  }
  count = decode_text((const unsigned char *)buffer, (size_t)length, units);
  napi_create_string_utf16(env, (const char16_t *)units, count, &value);
  return value;
}

/* The string argument `value` as NUL-ended UTF-8 in `name`; 0 when it is no
   string, holds a NUL or is too long to be a field name (index.js has
   already turned those away). */
static int name_argument(napi_env env, napi_value value, char *name) {
  size_t length = 0, i;
  if (napi_get_value_string_utf8(env, value, name, NAME_SIZE, &length) != napi_ok ||
      length >= NAME_SIZE - 1)
    return 0;
  for (i = 0; i < length; i++)
    if (name[i] == '\0') return 0;
  return 1;
}

/* The first `count` arguments of the call into `values`, the rest undefined. */
static void call_arguments(napi_env env, napi_callback_info info, size_t count,
                           napi_value *values) {
  napi_get_cb_info(env, info, &count, values, NULL, NULL);
}

static napi_value js_vendor(napi_env env, napi_callback_info info) {
  char buffer[VARNET_BUFFER_SIZE];
  (void)info;
  return answer_value(env, GetDeviceVendor(buffer), buffer);
}

static napi_value js_model(napi_env env, napi_callback_info info) {
  char buffer[VARNET_BUFFER_SIZE];
  (void)info;
  return answer_value(env, GetDeviceModel(buffer), buffer);
}

static napi_value js_field(napi_env env, napi_callback_info info) {
  char buffer[VARNET_BUFFER_SIZE], name[NAME_SIZE];
  napi_value argument = NULL;
  call_arguments(env, info, 1, &argument);
  if (!name_argument(env, argument, name)) return answer_value(env, -1, buffer);
  return answer_value(env, GetDeviceField(name, buffer), buffer);
}

static void close_table(napi_env env, void *table, void *hint) {
  (void)env;
  (void)hint;
  CloseDeviceTable((VarnetTable *)table);
}

static napi_value js_open_table(napi_env env, napi_callback_info info) {
  napi_value argument = NULL, result = NULL;
  napi_typedarray_type type;
  size_t length = 0;
  void *bytes = NULL;
  bool is_array = false;
  VarnetTable *table = NULL;
  int status;
  call_arguments(env, info, 1, &argument);
  if (napi_is_typedarray(env, argument, &is_array) != napi_ok || !is_array ||
      napi_get_typedarray_info(env, argument, &type, &length, &bytes, NULL, NULL) != napi_ok ||
      type != napi_uint8_array) {
    napi_throw_type_error(env, "ERR_INVALID_ARG_TYPE", "the table's bytes are a Uint8Array");
    return NULL;
  }
  status = OpenDeviceTable(bytes, length, &table);
  if (status != VARNET_TABLE_OK) {
    napi_create_int32(env, status, &result);
    return result;
  }
  if (napi_create_external(env, table, close_table, NULL, &result) != napi_ok) {
    CloseDeviceTable(table);
    return NULL;
  }
  return result;
}

static napi_value js_table_field(napi_env env, napi_callback_info info) {
  char buffer[VARNET_BUFFER_SIZE], name[NAME_SIZE];
  napi_value arguments[2] = {NULL, NULL};
  napi_valuetype type = napi_undefined;
  void *table = NULL;
  call_arguments(env, info, 2, arguments);
  if (napi_typeof(env, arguments[0], &type) != napi_ok || type != napi_external ||
      napi_get_value_external(env, arguments[0], &table) != napi_ok) {
    napi_throw_type_error(env, "ERR_INVALID_ARG_TYPE", "not a table of this addon");
    return NULL;
  }
  if (!name_argument(env, arguments[1], name)) return answer_value(env, -1, buffer);
  return answer_value(env, GetTableField((const VarnetTable *)table, name, buffer), buffer);
}

static int add_function(napi_env env, napi_value exports, const char *name,
                        napi_callback callback) {
  napi_value function;
  return napi_create_function(env, name, NAPI_AUTO_LENGTH, callback, NULL, &function) == napi_ok &&
         napi_set_named_property(env, exports, name, function) == napi_ok;
}

/* Node looks this up in a module that registered nothing itself. */
ADDON_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) {
  if (!napi_functions_found()) return NULL;
  if (add_function(env, exports, "vendor", js_vendor) &&
      add_function(env, exports, "model", js_model) &&
      add_function(env, exports, "field", js_field) &&
      add_function(env, exports, "openTable", js_open_table) &&
      add_function(env, exports, "tableField", js_table_field))
    return exports;
  return NULL;
}
