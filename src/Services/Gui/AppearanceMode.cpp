/*
 * Converts appearance modes to and from their text form and to a position, with allCases() as the
 * one list that the lookup walks.
 */
#include "Services/Gui/AppearanceMode.h"

namespace tidvex::Appearance {

QString rawValue(AppearanceMode mode)
{
    switch (mode) {
    case AppearanceMode::system:
        return QStringLiteral("system");
    case AppearanceMode::light:
        return QStringLiteral("light");
    case AppearanceMode::dark:
        return QStringLiteral("dark");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return QStringLiteral("system");
}

std::optional<AppearanceMode> fromRawValue(const QString& raw)
{
    for (auto mode : allCases())
        if (rawValue(mode) == raw)
            return mode;
    return std::nullopt;
}

const std::array<AppearanceMode, 3>& allCases()
{
    static const std::array<AppearanceMode, 3> cases{AppearanceMode::system, AppearanceMode::light,
                                                     AppearanceMode::dark};
    return cases;
}

int index(AppearanceMode mode)
{
    // Matches allCases() because that array follows declaration order: dark gives 2. Reordering
    // one means reordering the other.
    return static_cast<int>(mode);
}

}  // namespace tidvex::Appearance
