#pragma once

namespace tidvex {

// Hands memory that was freed back to the system. The allocator keeps freed pages of every
// thread's arena for reuse; after a large tree is dropped that is tens of megabytes that
// would otherwise stay resident and, scan after scan, creep up. Safe from any thread.
void returnFreedMemory();

}  // namespace tidvex
