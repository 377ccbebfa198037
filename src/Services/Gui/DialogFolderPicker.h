#pragma once

#include "Platform/FolderPicker.h"

namespace tidvex {

// The desktop's folder picker: a folders-only file dialog. Several folders need Qt's own
// dialog, since the desktop's dialogs pick one folder only. Without a widget application
// there is no dialog: the request is logged and answered as cancelled.
class DialogFolderPicker : public FolderPicker {
public:
    std::optional<QStringList> pickFolders(const Request& request) override;
};

}  // namespace tidvex
