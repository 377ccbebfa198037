#pragma once

#include "Platform/SingleInstance.h"

class QWindow;

namespace tidvex {

// Shows `window` and asks for it to be raised and given the focus. Window managers refuse
// the focus to a window that takes it without proof of a user's action; `activation` is
// that proof from a later launch's launcher: on Wayland its xdg-activation token, on X11
// the timestamp of its startup id, whose startup sequence is also completed here.
void activateWindow(QWindow& window, const SingleInstance::Activation& activation);

}  // namespace tidvex
