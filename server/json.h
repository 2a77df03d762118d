// The JSON the server reads from requests and writes in answers. The reader is strict (one value,
// nothing after it, no control characters in strings, nesting at most 32 deep) and never throws:
// a request it cannot read is refused whole.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json_text.h"

namespace vellumo::server {

class Json {
 public:
  using Array = std::vector<Json>;
  using Object = std::map<std::string, Json, std::less<>>;

  Json() = default;  // null
  explicit Json(bool value) : value_(value) {}
  explicit Json(double value) : value_(value) {}
  explicit Json(std::string value) : value_(std::move(value)) {}
  explicit Json(Array value) : value_(std::make_shared<Array>(std::move(value))) {}
  explicit Json(Object value) : value_(std::make_shared<Object>(std::move(value))) {}

  // nullopt for text that is not one JSON value.
  static std::optional<Json> Parse(std::string_view text);

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  const bool* Bool() const { return std::get_if<bool>(&value_); }
  const double* Number() const { return std::get_if<double>(&value_); }
  const std::string* String() const { return std::get_if<std::string>(&value_); }
  const Array* AsArray() const;
  const Object* AsObject() const;
  // The member `name` of an object; nullptr when this is no object or has no such member.
  const Json* Member(std::string_view name) const;

 private:
  std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Array>,
               std::shared_ptr<Object>>
      value_;
};

// A number as JSON writes it: integers without a point.
std::string JsonNumber(double value);

}  // namespace vellumo::server
