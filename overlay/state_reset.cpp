// Puts every global of overlay/state.h back to its first value.
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/os/state_snapshot.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    BodyDataLabelRequest, GuiSpriteAlpha, MenuBarShown, CameraMouseControl, MenuMissing, MainMenu, SpeedPanelDragging,
    PanelClickTime, PanelClickAge,
    EngineWindowProc, CommandPending, PenTouchInput, RaDecShown, CameraSpeedFactor,
    CameraSpeedChoice, DataColourTexts, LabelDimming, TipShowCounts, TipVisible, BodyLabelMeasure,
    LabelQueues, PanelLabels, PanelValues, PanelLineCount, PanelWidth, PanelShiftRight, ShipPanelShiftLeft,
    ShipPanelShiftRight, LocalSelectorItems, LocalSelectorItemCount, LocalSelectorHoveredItem,
    LocalSelectorHeightUnit, LocalSelectorPackReported);

}  // namespace

void ResetOverlayState() { kFirstValues.Restore(); }
