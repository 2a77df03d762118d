// The bytes of a file built into the program's resources.
#pragma once

#include <QString>

#include <string_view>

namespace vellumo::qt {

// In place, for the program's life (the resources are stored uncompressed): a picture that is
// never shown is neither copied nor read. Empty when there is no such resource.
std::string_view ResourceBytes(const QString& name);

}  // namespace vellumo::qt
