/*
 * Varnet: which computer is this? The vendor and the model, from the SMBIOS
 * firmware table, as UTF-8.
 *
 * Both functions fill a caller-owned buffer of at least VARNET_BUFFER_SIZE
 * (1023) bytes with the answer and a terminating NUL, and return the answer's
 * length in bytes, the NUL not counted. An answer never exceeds 1022 bytes; a
 * longer one is cut after the last whole character that fits. A null buffer
 * is left alone and gives 0.
 *
 *   GetDeviceVendor: the BIOS vendor (SMBIOS type 0), or "UNKNOWN".
 *   GetDeviceModel:  the system product name (SMBIOS type 1), or "PC".
 *
 * The firmware is read on the first call of either function, and the answers
 * are kept until the library is unloaded (a failure that may pass, such as no
 * free descriptor, is tried again on the next call). Any thread may call
 * either function at any time, the first call included; no call waits for
 * another thread. Nothing is done at process exit.
 */
#ifndef VARNET_H
#define VARNET_H

/* This header's release; the build checks it against the project's. */
#define VARNET_VERSION_MAJOR 1
#define VARNET_VERSION_MINOR 0
#define VARNET_VERSION_PATCH 0

#define VARNET_BUFFER_SIZE 1023

#if defined(_WIN32)
#define VARNET_CALL __cdecl
#if defined(VARNET_BUILDING)
#define VARNET_API
#else
#define VARNET_API __declspec(dllimport)
#endif
#else
#define VARNET_CALL
#if defined(VARNET_BUILDING)
#define VARNET_API __attribute__((visibility("default")))
#else
#define VARNET_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

VARNET_API int VARNET_CALL GetDeviceVendor(char *buffer);
VARNET_API int VARNET_CALL GetDeviceModel(char *buffer);

#ifdef __cplusplus
}
#endif

#endif /* VARNET_H */
