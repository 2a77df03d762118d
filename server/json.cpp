/*
 * Turns JSON text into a Json tree by recursive descent, and writes numbers back as text.
 * Json::Parse runs one Reader over the text: Whole asks Value, which picks a reader by the first
 * character, and the object and array readers call Value again one level deeper. They all share
 * the position at_, which only moves forward, and a nullopt is handed straight up, so one fault
 * refuses the whole text. The Reader keeps only a view, so the text must outlive the parse, while
 * the tree owns its strings.
 */
#include "server/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/utf8.h"

namespace vellumo::server {
namespace {

// Bounds the recursion, and so the stack that nested brackets can use up. The outermost value has
// depth 0: a value inside 32 brackets is still read, one inside 33 is refused.
constexpr int kDeepest = 32;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<Json> Whole() {
    std::optional<Json> value = Value(0);
    Space();
    // Anything but whitespace after the value leaves at_ short of the end, so "{} x" is refused.
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void Space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  // Moves past `word` only when it stands here whole; on a mismatch at_ stays, so callers can try
  // one word after another. Near the end substr gives a shorter view, which cannot match.
  bool Take(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  std::optional<Json> Value(int depth) {
    if (depth > kDeepest) return std::nullopt;
    Space();
    if (at_ >= text_.size()) return std::nullopt;
    switch (text_[at_]) {
      case '{':
        return ObjectValue(depth);
      case '[':
        return ArrayValue(depth);
      case '"': {
        std::optional<std::string> text = StringValue();
        if (!text) return std::nullopt;
        return Json(std::move(*text));
      }
      case 't':
        // What follows the word is not looked at here: "truex" passes this step and fails where
        // the caller expects a comma, a closing bracket or the end.
        return Take("true") ? std::optional<Json>(Json(true)) : std::nullopt;
      case 'f':
        return Take("false") ? std::optional<Json>(Json(false)) : std::nullopt;
      case 'n':
        return Take("null") ? std::optional<Json>(Json()) : std::nullopt;
      default:
        return NumberValue();
    }
  }

  std::optional<Json> ObjectValue(int depth) {
    ++at_;
    Json::Object members;
    Space();
    // The empty object is settled before the loop, so that after a comma a name must follow:
    // {"a":1,} is refused at the check for a quote.
    if (Take("}")) return Json(std::move(members));
    for (;;) {
      Space();
      if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
      std::optional<std::string> name = StringValue();
      if (!name) return std::nullopt;
      Space();
      if (!Take(":")) return std::nullopt;
      std::optional<Json> value = Value(depth + 1);
      if (!value) return std::nullopt;
      // A name given twice is not one object.
      if (!members.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
      Space();
      if (Take("}")) return Json(std::move(members));
      if (!Take(",")) return std::nullopt;
    }
  }

  std::optional<Json> ArrayValue(int depth) {
    ++at_;
    Json::Array items;
    Space();
    // As with objects, only an empty array may close here; in "[1,]" the bracket after the comma
    // reaches NumberValue, which finds no digits.
    if (Take("]")) return Json(std::move(items));
    for (;;) {
      std::optional<Json> value = Value(depth + 1);
      if (!value) return std::nullopt;
      items.push_back(std::move(*value));
      Space();
      if (Take("]")) return Json(std::move(items));
      if (!Take(",")) return std::nullopt;
    }
  }

  std::optional<unsigned> Hex4() {
    if (at_ + 4 > text_.size()) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
    // from_chars stops without an error at the first character that is no hex digit, so "12g4" is
    // caught only by comparing where it ended.
    if (error != std::errc() || end != text_.data() + at_ + 4) return std::nullopt;
    at_ += 4;
    return value;
  }

  // Entered with at_ on the opening quote and left just past the closing one. Text that ends
  // before the closing quote gives nullopt.
  std::optional<std::string> StringValue() {
    ++at_;
    std::string out;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return out;
      // Without the cast, a platform with signed char would see the bytes of non-ASCII UTF-8 as
      // negative and refuse them as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return std::nullopt;
      const char escaped = text_[at_++];
      switch (escaped) {
        case '"':
        case '\\':
        case '/':
          out += escaped;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::optional<unsigned> code = Hex4();
          if (!code) return std::nullopt;
          if (*code >= 0xDC00 && *code < 0xE000) return std::nullopt;
          if (*code >= 0xD800 && *code < 0xDC00) {
            if (!Take("\\u")) return std::nullopt;
            const std::optional<unsigned> low = Hex4();
            if (!low || *low < 0xDC00 || *low >= 0xE000) return std::nullopt;
            *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
          }
          AppendUtf8(out, *code);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // Walks the number by JSON's grammar before converting it, since from_chars alone would also
  // take "01", "1." or "inf". Value sends every character it does not know here, where the lack of
  // a digit refuses it.
  std::optional<Json> NumberValue() {
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    const auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ - from;
    };
    const std::size_t whole = at_;
    if (digits() == 0) return std::nullopt;
    // `whole` lies after the minus sign, so "-01" is refused like "01", while "0", "-0" and "0.5"
    // pass.
    if (text_[whole] == '0' && at_ - whole > 1) return std::nullopt;  // no leading zeros
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (digits() == 0) return std::nullopt;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (digits() == 0) return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, value);
    // A number too large for a double, such as 1e999, is refused here rather than read as
    // infinity.
    if (error != std::errc() || end != text_.data() + at_ || !std::isfinite(value)) {
      return std::nullopt;
    }
    return Json(value);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<Json> Json::Parse(std::string_view text) {
  return Reader(text).Whole();
}

// Copies of a Json share one array through the shared_ptr, so the pointer returned stays good only
// while one of them still holds it. AsObject works the same way.
const Json::Array* Json::AsArray() const {
  const auto* array = std::get_if<std::shared_ptr<Array>>(&value_);
  return array != nullptr ? array->get() : nullptr;
}

const Json::Object* Json::AsObject() const {
  const auto* object = std::get_if<std::shared_ptr<Object>>(&value_);
  return object != nullptr ? object->get() : nullptr;
}

const Json* Json::Member(std::string_view name) const {
  const Object* object = AsObject();
  if (object == nullptr) return nullptr;
  const auto found = object->find(name);
  return found == object->end() ? nullptr : &found->second;
}

std::string JsonNumber(double value) {
  // The bound keeps the cast well inside int64 and inside the range where a double holds integers
  // exactly. So 3.0 becomes "3", while 1e15 goes on to the other form and becomes "1e+15".
  if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  char text[32];
  // Six significant digits are kept: 0.1 + 0.2 is written "0.3", and 1234.5678 becomes "1234.57".
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace vellumo::server
