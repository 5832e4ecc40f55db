// The ship's confirmation messages across the upper screen and the arrow panels' hover tips
// for what the arrows move.
#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "navigation/navigation.h"
#include "spaceship/state.h"

void ShowShipMessage(int message) {
  if (message < 0 || message >= kMessageCount) return;
  // The beep comes again only once the last one has ended: a message repeated every step
  // (the stabilise key held) does not stack them.
  PlayConfirmationSound();
  PostNoticeMessage(MessageTexts[message], 1, NoticeLineY);
}

void SetControlHelpTexts() {
  const bool ship = SpaceshipModeActive && ShipMouseCamera;
  for (int slot : {4, 5}) std::snprintf(HintTexts[slot], sizeof HintTexts[slot], "%s", ArrowPanelHint(slot, ship));
}
