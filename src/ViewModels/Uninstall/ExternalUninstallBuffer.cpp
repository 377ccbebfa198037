/*
 * Defines the static path slot, which holds nothing at startup.
 */
#include "ViewModels/Uninstall/ExternalUninstallBuffer.h"

namespace tidvex {

std::optional<std::string> ExternalUninstallBuffer::pendingPath;

}  // namespace tidvex
