#pragma once

#include <QUuid>
#include <cstdint>
#include <optional>
#include <string>

#include "Models/CleaningCategory.h"
#include "Models/Date.h"
#include "Removal/EntryIdentity.h"

namespace tidvex {

// One removable file or folder (or, for two categories, a figure standing for space a
// tool can reclaim). Equality and hashing use the id alone.
struct CleanableItem {
    QUuid id = QUuid::createUuid();
    std::string name;
    std::string path;  // as found: not standardised, links not resolved
    int64_t size = 0;
    CleaningCategory category = CleaningCategory::smartScan;
    bool isSelected = true;  // the scanner's default; user changes live in the store
    OptionalDate lastModified;
    // The entry the scanner found at `path` (a link followed: what a clean removes), taken
    // from the stat it made when listing. A removal refuses whatever sits there later
    // instead. Absent for what has no entry of its own (a figure, a tool's answer).
    std::optional<EntryIdentity> listedIdentity;

    CleanableItem() = default;
    CleanableItem(std::string name_, std::string path_, int64_t size_, CleaningCategory category_, bool isSelected_,
                  OptionalDate lastModified_ = std::nullopt,
                  std::optional<EntryIdentity> listedIdentity_ = std::nullopt)
        : name(std::move(name_)),
          path(std::move(path_)),
          size(size_),
          category(category_),
          isSelected(isSelected_),
          lastModified(lastModified_),
          listedIdentity(listedIdentity_)
    {
    }

    friend bool operator==(const CleanableItem& a, const CleanableItem& b) { return a.id == b.id; }
};

}  // namespace tidvex

template <>
struct std::hash<tidvex::CleanableItem> {
    size_t operator()(const tidvex::CleanableItem& item) const noexcept { return qHash(item.id); }
};
