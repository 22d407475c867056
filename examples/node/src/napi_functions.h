/* The Node-API functions the addon calls, and how it reaches them.

   On Linux they stay undefined in the addon, and the dynamic linker finds
   them in the host process (node, or any program that embeds it). Windows
   has no such lookup: an import names its DLL, and Node's functions live in
   node.exe, in another program that embeds Node, or in a libnode.dll. So
   there the addon imports none of them; when Node registers the module,
   napi_functions_found() looks each one up in the host's executable (then in
   libnode.dll), and each call below goes through the pointer it found. */
#ifndef VARNET_NODE_NAPI_FUNCTIONS_H
#define VARNET_NODE_NAPI_FUNCTIONS_H

#define NAPI_VERSION 8 /* what Node 16 and later provide */
#include <node_api.h>

#define NAPI_FUNCTIONS(X)       \
  X(napi_create_external)       \
  X(napi_create_function)       \
  X(napi_create_int32)          \
  X(napi_create_string_latin1)  \
  X(napi_create_string_utf16)   \
  X(napi_get_cb_info)           \
  X(napi_get_null)              \
  X(napi_get_typedarray_info)   \
  X(napi_get_value_external)    \
  X(napi_get_value_string_utf8) \
  X(napi_is_typedarray)         \
  X(napi_set_named_property)    \
  X(napi_throw_type_error)      \
  X(napi_typeof)

#ifdef _WIN32
#define ADDON_EXPORT __declspec(dllexport)
#define NAPI_POINTER(name) extern __typeof__(name) *name##_pointer;
NAPI_FUNCTIONS(NAPI_POINTER)
#undef NAPI_POINTER
/* From here on, a call of napi_x is a call through napi_x_pointer. */
#define napi_create_external (*napi_create_external_pointer)
#define napi_create_function (*napi_create_function_pointer)
#define napi_create_int32 (*napi_create_int32_pointer)
#define napi_create_string_latin1 (*napi_create_string_latin1_pointer)
#define napi_create_string_utf16 (*napi_create_string_utf16_pointer)
#define napi_get_cb_info (*napi_get_cb_info_pointer)
#define napi_get_null (*napi_get_null_pointer)
#define napi_get_typedarray_info (*napi_get_typedarray_info_pointer)
#define napi_get_value_external (*napi_get_value_external_pointer)
#define napi_get_value_string_utf8 (*napi_get_value_string_utf8_pointer)
#define napi_is_typedarray (*napi_is_typedarray_pointer)
#define napi_set_named_property (*napi_set_named_property_pointer)
#define napi_throw_type_error (*napi_throw_type_error_pointer)
#define napi_typeof (*napi_typeof_pointer)
/* 1 when every function was found; each call looks again until they are. */
int napi_functions_found(void);
#else
#define ADDON_EXPORT __attribute__((visibility("default")))
static inline int napi_functions_found(void) { return 1; }
#endif

#endif
