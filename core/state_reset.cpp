// Puts every global of core/state.h back to its first value, and every state header of the
// simulator with it.
#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/state.h"
#include "deepsky/deepsky.h"
#include "effects/effects.h"
#include "flight/flight.h"
#include "navigation/navigation.h"
#include "overlay/overlay.h"
#include "planets/planets.h"
#include "platform/os/state_snapshot.h"
#include "spaceship/spaceship.h"
#include "stars/stars.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    ThrottleSlots, MusicTrackStart, PlaylistOrder, PlaylistPosition, OverlayVariant,
    OverlayPlaying, TrackOneEndTime);

}  // namespace

void ResetCoreState() { kFirstValues.Restore(); }

void ResetSimulatorState() {
  ResetCoreState();
  ResetCoreServicesState();
  ResetCatalogueState();
  ResetStarsState();
  ResetPlanetsState();
  ResetNavigationState();
  ResetOverlayState();
  ResetDeepSkyState();
  ResetEffectsState();
  ResetSpaceshipState();
  ResetFlightState();
}
