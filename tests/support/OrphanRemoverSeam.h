#pragma once

#include "ViewModels/Orphans/OrphanStore.h"

namespace tidvex::test {

// Every orphan removal of one scope runs on `dependencies` (fake file operations and
// administrator runner); the real ones come back after, also when a check fails.
class OrphanRemoverSeam {
public:
    explicit OrphanRemoverSeam(const OrphanRemover::Dependencies& dependencies)
    {
        OrphanStore::setRemoverDependenciesForTesting(&dependencies);
    }
    ~OrphanRemoverSeam() { OrphanStore::setRemoverDependenciesForTesting(nullptr); }
    OrphanRemoverSeam(const OrphanRemoverSeam&) = delete;
    OrphanRemoverSeam& operator=(const OrphanRemoverSeam&) = delete;
};

}  // namespace tidvex::test
