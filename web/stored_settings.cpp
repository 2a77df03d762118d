/*
 * Passes the settings store's calls on to the page bridge's storage functions. Read turns the
 * bridge's found flag into an optional, so a missing key gives nullopt, not a text.
 */
#include "web/stored_settings.h"

#include "web/page_bridge.h"

namespace vellumo::web {

bool StoredSettings::Exists() const {
  return StorageExists();
}

bool StoredSettings::IsReadable() const {
  return StorageReadable();
}

std::optional<std::string> StoredSettings::Read(std::string_view key) const {
  bool found = false;
  std::string value = ReadStored(key, found);
  if (!found) return std::nullopt;
  return value;
}

void StoredSettings::Write(std::string_view key, std::string_view value) {
  WriteStored(key, value);
}

void StoredSettings::Clear() {
  ClearStored();
}

}  // namespace vellumo::web
