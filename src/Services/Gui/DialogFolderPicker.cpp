#include "Services/Gui/DialogFolderPicker.h"

#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QTreeView>
#include <QWindow>

#include "Platform/Logger.h"

namespace tidvex {

std::optional<QStringList> DialogFolderPicker::pickFolders(const Request& request)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        Logger::shared().log("No widget application for the folder dialog", LogLevel::error, "pickFolders(_:)");
        return std::nullopt;
    }
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (request.multiple) {
        // The desktop's own dialogs pick one folder only; Qt's lets its views select several.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        for (auto* view : dialog.findChildren<QListView*>(QStringLiteral("listView")))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (auto* view : dialog.findChildren<QTreeView*>())
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // Over the window that asked (Settings, or the main window for Space Lens), not wherever
    // the desktop puts a window without a parent.
    if (QWindow* asking = QGuiApplication::focusWindow()) {
        dialog.winId();
        if (dialog.windowHandle())
            dialog.windowHandle()->setTransientParent(asking);
    }
    dialog.setDirectory(request.startFolder);
    dialog.setLabelText(QFileDialog::Accept, request.acceptLabel);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    QStringList chosen = dialog.selectedFiles();
    if (!request.multiple)
        chosen = chosen.mid(0, 1);
    return chosen;
}

}  // namespace tidvex
