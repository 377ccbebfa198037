#pragma once

#include <QString>
#include <functional>

namespace tidvex {

// The desktop's default handler for a file: URI or a web address, through xdg-open.
class DefaultHandler {
public:
    // Reports once: the error's description, or "" when the handler started.
    using Done = std::function<void(const QString& error)>;
    // What xdg-open's exit status means when it says nothing itself.
    using StatusText = std::function<QString(int status)>;

    // On some desktops xdg-open runs the program it starts in the foreground, so a run that
    // has not failed within a few seconds counts as started and is left running. What
    // xdg-open writes on failure is the reason given, else `statusText` of its exit status.
    // Main thread.
    static void open(const QString& uri, const StatusText& statusText, Done done);

private:
    DefaultHandler() = delete;
};

}  // namespace tidvex
