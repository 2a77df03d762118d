/*
 * Looks up a built-in file and views its bytes in place; a compressed one counts as missing, like
 * an unknown name.
 */
#include "qt/resource_bytes.h"

#include <QResource>

namespace vellumo::qt {

std::string_view ResourceBytes(const QString& name) {
  const QResource resource(name);
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
  return {reinterpret_cast<const char*>(resource.data()),
          static_cast<std::size_t>(resource.size())};
}

}  // namespace vellumo::qt
