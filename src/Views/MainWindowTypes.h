#pragma once

#include <QtQml/qqmlregistration.h>

#include "ViewModels/MainWindowViewModel.h"

namespace tidvex {

// The main window's view model, made by the window.
struct MainWindowViewModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::MainWindowViewModel)
    QML_NAMED_ELEMENT(MainWindowViewModel)
};

}  // namespace tidvex
