#pragma once

#include <QString>
#include <cstdint>

#include "Platform/ByteCountFormatter.h"

namespace tidvex {

// A file-style byte count as the interface shows it.
inline QString fileBytesText(int64_t bytes) { return QString::fromStdString(formatFileBytes(bytes)); }

}  // namespace tidvex
