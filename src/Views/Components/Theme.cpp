/*
 * Gives QML one object for appearance and motion state, without keeping a copy of either. Getters
 * read the shared ThemeManager, MotionPreferences and IdleMonitor at each call, and the
 * constructor forwards their change signals so that bindings read again. The colour functions pass
 * through to palette.
 */
#include "Views/Components/Theme.h"

#include "Services/Gui/IdleMonitor.h"
#include "Services/Gui/MotionPreferences.h"
#include "Services/Gui/ThemeManager.h"
#include "ViewModels/Palette.h"
#include "Views/Components/Blur.h"

namespace tidvex {

Theme::Theme(QObject* parent) : QObject(parent)
{
    connect(&ThemeManager::shared(), &ThemeManager::darkChanged, this, &Theme::paletteChanged);
    connect(&MotionPreferences::shared(), &MotionPreferences::reduceMotionChanged, this,
            &Theme::reduceMotionChanged);
    // ambientMotion() combines two sources, so a change in either must announce it. The signal can
    // therefore fire while the result stays the same, for example when the window wakes with
    // reduced motion on.
    connect(&MotionPreferences::shared(), &MotionPreferences::reduceMotionChanged, this, &Theme::ambientMotionChanged);
    connect(&IdleMonitor::shared(), &IdleMonitor::awakeChanged, this, &Theme::ambientMotionChanged);
    connect(&IdleMonitor::shared(), &IdleMonitor::windowShownChanged, this, &Theme::windowShownChanged);
    // Nothing is painted again at rest: the kept shadows would only hold memory then.
    connect(&IdleMonitor::shared(), &IdleMonitor::awakeChanged, this, [] {
        // Only falling asleep clears the cache; after waking, SoftShadow fills it again as it
        // paints. Passing this as context ends the connection when the Theme is destroyed.
        if (!IdleMonitor::shared().awake())
            BlurCache::shared().clear();
    });
}

bool Theme::dark() const { return ThemeManager::shared().isDark(); }
bool Theme::reduceMotion() const { return MotionPreferences::shared().reduceMotion(); }
// Emits nothing itself: the notification comes back through the MotionPreferences connection made
// in the constructor.
void Theme::setReduceMotion(bool on) { MotionPreferences::shared().setReduceMotion(on); }
bool Theme::ambientMotion() const { return !reduceMotion() && IdleMonitor::shared().awake(); }
bool Theme::windowShown() const { return IdleMonitor::shared().windowShown(); }

// These static functions take the scheme as an argument instead of asking dark(), so a caller can
// get colours for either scheme.
QColor Theme::withOpacity(const QColor& color, double opacity) { return palette::withOpacity(color, opacity); }
QColor Theme::primaryColor(bool dark) { return palette::primary(dark); }
QColor Theme::secondaryColor(bool dark) { return palette::secondary(dark); }
QColor Theme::tertiaryColor(bool dark) { return palette::tertiary(dark); }
QColor Theme::controlBackgroundColor(bool dark) { return palette::controlBackground(dark); }
QColor Theme::windowBackgroundColor(bool dark) { return palette::windowBackground(dark); }
QColor Theme::namedColor(const QString& name, bool dark) { return palette::named(name, dark); }
QColor Theme::materialColor(const QString& name, bool dark) { return palette::material(name, dark); }

// The accent, strong enough to stand out on the control fills and the window colour of
// either scheme.
QColor Theme::focusRingColor(bool dark)
{
    return withOpacity(namedColor(QStringLiteral("accent"), dark), dark ? 0.9 : 0.75);
}

}  // namespace tidvex
