// Puts every global of catalogue/state.h back to its first value.
#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "platform/os/state_snapshot.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    StarCatalog, StarDirection, SystemFrameForward, SystemFrameRight, SystemFrameUp, StarTiltZ,
    StarTiltX, SystemScale, StarAbsoluteMagnitude, StarLightFactor, CompanionFlag,
    StarNeighbourRangeSq, StarOutermostOrbit, StarObjectRadius, IrregularPeriod,
    IrregularPeriodTarget, IrregularPeriodMoving, StarPlacementScale, StarLimbFlag, StarNameMain, StarNameExtra,
    ReferenceAxisX, ReferenceAxisY, ReferenceAxisZ, VariableAmplitude, BrightPhaseMagnitude,
    MagnitudeSwing, ConstellationFigures, ConstellationBounds, ConstellationNameLists,
    VariableTypeNames, BinaryTypeNames, MessageTexts, HintTexts, LabelTextMaxLength,
    DateReadoutWidth, FlightPanelWidth, LensFlareElements, LensFlareElementCount,
    ClassReferenceRadius, SimCalendar, TimeSpeed, TimeMode, ClockReference, ClockElapsed,
    PreviousClockElapsed, LastStepTimeMode, SpeedKindMarker, RealSecondSeen, RealSecondFraction,
    UniversalTime, TimeZoneOffset, UniversalHours, DayNumber, PreviousDayNumber, DayNumberStep,
    DateJustSet, DstTableText, DstEnabled, DstStartMonth, DstStartDay, DstStartHour, DstEndMonth,
    DstEndDay, DstEndHour, DstInForceAtStart, DstPeriodInYear, DstOffsetHours, DstDisplayTime,
    OrbitalElements, ElementEpochs, OrbitPoint, MoonDistance, ExploredFlags, ProjectedX,
    ProjectedY, RightAscensionHours, DeclinationDegrees, RightAscensionText, DeclinationText);

}  // namespace

void ResetCatalogueState() { kFirstValues.Restore(); }
