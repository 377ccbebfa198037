#pragma once

#include <QString>

// Renders the main window's screens in their main states (dashboard idle, scanning, results
// and cleaned; a category; the uninstaller with an application and its removal alert; the
// orphans with a selection), light and dark, to PNG files in `output`, on a store whose engines answer with demo figures;
// returns the number of pictures that failed.
int renderScreens(const QString& output);
