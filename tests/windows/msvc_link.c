/* A program as MSVC would build it against varnet.lib: it calls the six
   functions through their import thunks. With no C runtime here it is linked
   with its own entry point, and only its imports are read, never run. */
#include "varnet.h"

int VARNET_CALL msvc_link_entry(void) {
  char buffer[VARNET_BUFFER_SIZE];
  VarnetTable *table;
  int opened = OpenDeviceTable(buffer, sizeof buffer, &table);
  int field = GetTableField(table, "source", buffer);
  CloseDeviceTable(table);
  return GetDeviceVendor(buffer) + GetDeviceModel(buffer) + GetDeviceField("source", buffer) +
         opened + field;
}
