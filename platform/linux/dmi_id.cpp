#include "platform/linux/dmi_id.h"

namespace varnet {

FirmwareTable ReadDmiIdTable(const char *, const SmbiosVersion &, bool) { return {}; }

}  // namespace varnet
