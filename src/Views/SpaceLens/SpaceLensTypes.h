#pragma once

#include <QtQml/qqmlregistration.h>

#include "ViewModels/Cleaning/ScanProgressTicker.h"
#include "ViewModels/SpaceLens/BubbleMapModel.h"
#include "ViewModels/SpaceLens/SpaceLensChildrenModel.h"
#include "ViewModels/SpaceLens/SpaceLensScanProgress.h"
#include "ViewModels/SpaceLens/SpaceLensViewModel.h"

namespace tidvex {

// The Space Lens objects the screens read, known to QML by name (as property types and for
// SpaceLensViewModel's LensState values). The store creates them; QML never does.
struct SpaceLensViewModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::SpaceLensViewModel)
    QML_NAMED_ELEMENT(SpaceLensViewModel)
    QML_UNCREATABLE("The store owns the Space Lens view model")
};

struct SpaceLensChildrenModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::SpaceLensChildrenModel)
    QML_NAMED_ELEMENT(SpaceLensChildrenModel)
    QML_UNCREATABLE("Owned by the Space Lens view model")
};

struct SpaceLensScanProgressForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::SpaceLensScanProgress)
    QML_NAMED_ELEMENT(SpaceLensScanProgress)
    QML_UNCREATABLE("Owned by the Space Lens view model")
};

struct ScanProgressTickerForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::ScanProgressTicker)
    QML_NAMED_ELEMENT(ScanProgressTicker)
    QML_UNCREATABLE("Owned by the store and the Space Lens view model")
};

// The bubble map's model, made by the map.
struct BubbleMapModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::BubbleMapModel)
    QML_NAMED_ELEMENT(BubbleMapModel)
};

}  // namespace tidvex
