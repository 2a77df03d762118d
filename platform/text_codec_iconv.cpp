#include <iconv.h>

#include <cerrno>

#include "platform/host_text_codec.h"

namespace vellumo {
namespace {

// One conversion descriptor per direction, opened on first use and kept for the program's life:
// opening one costs far more than converting a caption.
class Converter {
 public:
  Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  ~Converter() {
    if (IsOpen()) iconv_close(descriptor_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `input`; each sequence that does not convert is replaced by `replacement` and passed
  // over by `skip` bytes.
  std::string Convert(std::string_view input, std::string_view replacement, std::size_t skip) {
    std::string output;
    if (!IsOpen()) {
      output.assign(input);
      return output;
    }
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    output.reserve(input.size() * 3 / 2 + 8);
    char buffer[4096];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(descriptor_, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      if (result != static_cast<std::size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ (invalid) or EINVAL (cut off at the end): replace and go on.
      output.append(replacement);
      const std::size_t step = skip < inLeft ? skip : inLeft;
      in += step;
      inLeft -= step;
      iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    }
    return output;
  }

 private:
  bool IsOpen() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t descriptor_;
};

}  // namespace

bool HostHasAllOfGb18030() {
  return true;
}

std::string HostGb18030ToUtf8(std::string_view input, std::string_view replacement,
                              std::size_t skip) {
  static Converter converter("UTF-8", "GB18030");
  return converter.Convert(input, replacement, skip);
}

std::string HostUtf8ToGb18030(std::string_view input, std::string_view replacement,
                              std::size_t skip) {
  static Converter converter("GB18030", "UTF-8");
  return converter.Convert(input, replacement, skip);
}

}  // namespace vellumo
