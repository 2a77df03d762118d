// A settings store in memory: its values, and whether it is there and readable as a file would be.
#pragma once

#include <map>
#include <string>

#include "platform/settings_store.h"

namespace vellumo {

class FakeSettingsStore : public SettingsStore {
 public:
  std::string Where() const override { return "/home/ann/.config/Vellumo/vellumo.ini"; }
  bool Exists() const override { return exists || !values.empty(); }
  bool IsReadable() const override { return readable; }
  std::optional<std::string> Read(std::string_view key) const override {
    const auto found = values.find(std::string(key));
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  void Write(std::string_view key, std::string_view value) override {
    values[std::string(key)] = std::string(value);
  }
  void Clear() override {  // the file written afresh
    values.clear();
    readable = true;
    ++clears;
  }

  std::map<std::string, std::string> values;
  bool exists = false;  // there, even with no values
  bool readable = true;
  int clears = 0;
};

}  // namespace vellumo
