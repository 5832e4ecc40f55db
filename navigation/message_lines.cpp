// The message lines: posting a text, and drawing a posted switch at once.
#include <cstdio>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"

namespace {

void Post(MessageLine& line, const char* text, int kind) {
  std::snprintf(line.text, sizeof line.text, "%s", text);
  line.alpha = 255;
  line.shown = 1;
  line.kind = int16_t(kind);
  line.startTime = FrameTime;
}

}  // namespace

void PostStatusMessage(const char* text, int kind, bool drawNow) {
  Post(StatusMessage, text, kind);
  if (!drawNow || SystemMessagesOff) return;
  SetTextColour(255, 0, 0, 255);
  BeginTextSprite();
  DrawScreenText(StatusMessage.text, ViewCentreX, 3, StatusLineY, 1);
  EndTextSprite();
}

void PostTravelMessage(const char* text) { Post(TravelMessage, text, 5); }

void PlayConfirmationSound() {
  if (MusicActive == 1 && !eng::SoundPlaying(ClickSound) && ClickSoundOn) eng::PlaySound(ClickSound);
}
