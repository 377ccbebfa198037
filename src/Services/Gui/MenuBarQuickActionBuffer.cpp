/*
 * Keeps one process-wide flag that starts false and holds its last value until set again.
 */
#include "Services/Gui/MenuBarQuickActionBuffer.h"

namespace tidvex {
namespace {

bool g_smartScanRequested = false;

}  // namespace

bool MenuBarQuickActionBuffer::smartScanRequested() { return g_smartScanRequested; }

void MenuBarQuickActionBuffer::setSmartScanRequested(bool requested) { g_smartScanRequested = requested; }

}  // namespace tidvex
