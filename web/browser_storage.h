// The learner's settings and what they did, in the browser's storage of this page: kept on this
// device only.
#pragma once

#include "platform/file_saving.h"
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

// Dictation's progress and rounds, an item each.
class StoredLearnerData : public LearnerData {
 public:
  std::optional<std::string> ReadKept(std::string_view name) override;
  bool Keep(std::string_view name, std::string_view bytes) override;
  void Forget(std::string_view name) override;
};

}  // namespace vellumo::web
