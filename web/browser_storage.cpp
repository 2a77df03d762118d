/*
 * Carries settings and kept learner data to the page's storage functions, holding no copy here.
 */
#include "web/browser_storage.h"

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
  // The flag decides, not the text: an empty value that was found comes back as an empty string,
  // not as nullopt.
  if (!found) return std::nullopt;
  return value;
}

void StoredSettings::Write(std::string_view key, std::string_view value) {
  WriteStored(key, value);
}

void StoredSettings::Clear() {
  ClearStored();
}

std::optional<std::string> StoredLearnerData::ReadKept(std::string_view name) {
  bool found = false;
  std::string bytes = web::ReadKept(name, found);
  if (!found) return std::nullopt;
  return bytes;
}

bool StoredLearnerData::Keep(std::string_view name, std::string_view bytes) {
  // Without web:: the name would mean this method, which would then call itself without end.
  return web::Keep(name, bytes);
}

void StoredLearnerData::Forget(std::string_view name) {
  web::Forget(name);
}

}  // namespace vellumo::web
