// The learner's settings in the browser's storage of this page (one item of keys and values),
// kept on this device only.
#pragma once

#include "platform/settings_store.h"

namespace vellumo::web {

class StoredSettings : public SettingsStore {
 public:
  std::string Where() const override { return "localStorage: vellumo-settings"; }
  bool Exists() const override;
  bool IsReadable() const override;
  std::optional<std::string> Read(std::string_view key) const override;
  void Write(std::string_view key, std::string_view value) override;
  void Clear() override;
};

}  // namespace vellumo::web
