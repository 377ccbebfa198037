#pragma once

#include <QMetaType>
#include <QObject>

#include "Models/CleaningCategory.h"

namespace tidvex {

// The main window's sections; cleaning(smartScan) is the dashboard, cleaning(c) the detail
// screen of category c. Two cleaning sections are equal when their categories are.
class AppSection {
    Q_GADGET
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(int category READ categoryIndex CONSTANT)
public:
    enum class Kind { cleaning, apps, orphans, spaceLens };
    Q_ENUM(Kind)

    AppSection() = default;
    static AppSection cleaning(CleaningCategory category) { return AppSection(Kind::cleaning, category); }
    static AppSection apps() { return AppSection(Kind::apps); }
    static AppSection orphans() { return AppSection(Kind::orphans); }
    static AppSection spaceLens() { return AppSection(Kind::spaceLens); }

    Kind kind() const { return m_kind; }
    // Meaningful for cleaning sections only.
    CleaningCategory category() const { return m_category; }
    int categoryIndex() const { return int(m_category); }

    friend bool operator==(const AppSection& a, const AppSection& b)
    {
        return a.m_kind == b.m_kind && (a.m_kind != Kind::cleaning || a.m_category == b.m_category);
    }
    friend size_t qHash(const AppSection& s, size_t seed = 0)
    {
        return qHashMulti(seed, int(s.m_kind), s.m_kind == Kind::cleaning ? int(s.m_category) : -1);
    }

private:
    explicit AppSection(Kind kind, CleaningCategory category = CleaningCategory::smartScan)
        : m_kind(kind), m_category(category)
    {
    }
    Kind m_kind = Kind::cleaning;
    CleaningCategory m_category = CleaningCategory::smartScan;
};

}  // namespace tidvex

Q_DECLARE_METATYPE(tidvex::AppSection)
