/*
 * Trims the heap where __GLIBC__ is defined at this point, otherwise does nothing.
 */
#include "Platform/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tidvex {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace tidvex
