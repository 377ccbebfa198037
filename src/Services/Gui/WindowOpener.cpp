/*
 * Holds the process-wide WindowOpener, built on the first shared() call.
 */
#include "Services/Gui/WindowOpener.h"

namespace tidvex {

WindowOpener& WindowOpener::shared()
{
    static WindowOpener opener;
    return opener;
}

}  // namespace tidvex
