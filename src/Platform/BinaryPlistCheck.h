#pragma once

#include <string>

#include "Platform/PropertyList.h"

namespace tidvex::plist {

// libplist (used for binary documents only) parses and frees by recursion, copies a shared
// object at every reference and asserts on strings with a NUL inside, so a binary document
// ("bplist00") is checked before it is handed over: the trailer and offset table, every
// string object looked at for NULs, and the object graph walked with an explicit stack for
// its depth, its cycles, and its objects and string bytes once shared references are
// expanded (as the parser expands them). Work and memory stay linear in the document.
bool binaryIsAcceptable(const std::string& bytes, const Limits& limits);

}  // namespace tidvex::plist
