# Source lists; the platform folder is chosen by the target system.
set(VARNET_SMBIOS_SOURCES
  smbios/bios_system.cpp
  smbios/board_chassis_oem.cpp
  smbios/smbios_info.cpp
  smbios/smbios_text.cpp
  smbios/table_walk.cpp)

# What the library derives from the record: the maker, the model and the
# hardware IDs.
set(VARNET_IDENTITY_SOURCES
  identity/computer_identity.cpp
  identity/computer_kind.cpp
  identity/computer_name.cpp
  identity/hardware_id_parts.cpp
  identity/hardware_ids.cpp
  identity/maker_name.cpp
  identity/name_uuid.cpp
  identity/placeholders.cpp
  identity/product_lines.cpp
  identity/sha1.cpp
  identity/table_clues.cpp
  identity/text_range.cpp
  identity/tree_hardware_id_parts.cpp
  identity/tree_identity.cpp
  identity/vendor_prefixes.cpp
  identity/virtualization.cpp)

# The types the seam and the decoder share, below both.
set(VARNET_SEAM_SOURCES
  platform/device_tree.cpp
  platform/find_nul.cpp
  platform/flat_tree.cpp
  platform/raw_table.cpp
  platform/utf8_text.cpp
  platform/wide_text.cpp)

set(VARNET_API_SOURCES
  api/device_answer.cpp
  api/device_fields.cpp
  api/field_names.cpp
  api/device_record.cpp
  api/device_table.cpp
  api/exports.cpp
  api/shared_state.cpp
  api/table_exports.cpp
  api/wide_to_utf8.cpp)

if(WIN32)
  set(VARNET_PLATFORM win)
  set(VARNET_PLATFORM_SOURCES
    platform/firmware_function.cpp
    platform/win/ansi_text.cpp
    platform/win/firmware_table.cpp
    platform/win/narrow_text.cpp
    platform/win/registry_table.cpp)
else()
  set(VARNET_PLATFORM linux)
  # The firmware reader is split from the rest so that tests can swap it.
  set(VARNET_LINUX_SHARED_SOURCES
    platform/linux/device_tree.cpp
    platform/linux/dmi_id.cpp
    platform/linux/narrow_text.cpp
    platform/linux/read_file.cpp
    platform/linux/sysfs_tables.cpp
    platform/linux/table_sources.cpp)
  set(VARNET_PLATFORM_SOURCES platform/linux/firmware_table.cpp ${VARNET_LINUX_SHARED_SOURCES})
endif()
list(TRANSFORM VARNET_SMBIOS_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM VARNET_IDENTITY_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM VARNET_SEAM_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM VARNET_API_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM VARNET_PLATFORM_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM VARNET_LINUX_SHARED_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
