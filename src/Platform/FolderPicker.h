#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tidvex {

// Asks the user for folders. The view models are given one, so tests answer in place of a
// dialog; the desktop's (DialogFolderPicker, a file dialog) needs the GUI and lives with the
// GUI services.
class FolderPicker {
public:
    struct Request {
        QString startFolder;  // where the dialog opens
        QString acceptLabel;  // the confirm button's text, localized
        bool multiple = false;  // several folders at once
    };

    virtual ~FolderPicker() = default;

    // Modal, main thread only: the chosen folders, or nothing when the user cancels.
    virtual std::optional<QStringList> pickFolders(const Request& request) = 0;
};

}  // namespace tidvex
