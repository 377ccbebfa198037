/*
 * Gives feedback for a finished clean through a replaceable player. successWithSound asks for the
 * haptic first and then, if the setting allows, the sound; the desktop player maps the sound's
 * name to a theme event and runs an external tool for it.
 */
#include "Services/Haptics.h"

#include <QStandardPaths>
#include <QThreadPool>

#include "Platform/ProcessRunner.h"
#include "Platform/UserDefaults.h"

namespace tidvex {
namespace {

// No haptic device; sounds through canberra-gtk-play, off the main thread, when present.
class DesktopPlayer final : public Haptics::Player {
public:
    void performLevelChange() override {}

    void playSound(const std::string& name) override
    {
        const std::string event = Haptics::soundThemeEvent(name);
        if (event.empty())
            return;
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("canberra-gtk-play"));
        if (tool.isEmpty())
            return;
        // The task captures its own copies of both strings, because it can outlive this call. A
        // stuck tool holds a pool thread for the ten-second timeout, not the caller.
        QThreadPool::globalInstance()->start([tool = tool.toStdString(), event] {
            ProcessOptions options;
            options.timeout = std::chrono::seconds(10);
            ProcessRunner::shared().run(tool, {"-i", event}, options);
        });
    }
};

Haptics::Player* g_player = nullptr;

}  // namespace

Haptics::Player& Haptics::player()
{
    // A null g_player selects this one, so setPlayer(nullptr) brings the desktop player back.
    static DesktopPlayer desktop;
    return g_player ? *g_player : desktop;
}

Haptics::Player* Haptics::setPlayer(Player* player)
{
    Player* old = g_player;
    g_player = player;
    return old;
}

std::string Haptics::soundThemeEvent(const std::string& name)
{
    // The theme's "complete" event is its generic sound of a finished job.
    if (name == successSound)
        return "complete";
    return {};
}

bool Haptics::soundEnabled()
{
    // A setting that was never stored counts as on.
    return UserDefaults::standard().boolValue(QString::fromLatin1(soundEffectsKey)).value_or(true);
}

void Haptics::successWithSound()
{
    Player& p = player();
    p.performLevelChange();
    if (soundEnabled())
        p.playSound(successSound);
}

}  // namespace tidvex
