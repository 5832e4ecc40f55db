// The message lines: one post routine per line, the text drawn once at once where its poster
// asks, and the confirmation sound of commands given by key.
#include <cstring>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"

namespace {

// A bounded copy: lines are posted every busy frame, and a format pass costs more than the
// handler's key map.
void CopyLine(char (&to)[256], const char* text) {
  size_t n = strnlen(text, sizeof to - 1);
  std::memmove(to, text, n);
  to[n] = 0;
}

void Post(MessageLine& line, const char* text, int kind) {
  CopyLine(line.text, text);
  line.alpha = 255;
  line.shown = 1;
  line.kind = int16_t(kind);
  line.startTime = FrameTime;
}

void DrawRedNow(const char* text, int slot, int row) {
  if (SystemMessagesOff) return;
  SetTextColour(255, 0, 0, 255);
  BeginTextSprite();
  DrawScreenText(text, ViewCentreX, slot, row, 1);
  EndTextSprite();
}

}  // namespace

void PostStatusMessage(const char* text, int kind, int drawSlot) {
  Post(StatusMessage, text, kind);
  if (drawSlot > 0) DrawRedNow(StatusMessage.text, drawSlot, StatusLineY);
}

void PostNoticeMessage(const char* text, int kind, int row) {
  Post(NoticeMessage, text, kind);
  DrawRedNow(NoticeMessage.text, 3, row);
}

void PostTravelMessage(const char* text) { Post(TravelMessage, text, 5); }

void PostTargetName(const char* text, int x, int y) {
  Post(TargetNameMessage, text, 6);
  TargetNameMessage.anchorX = x;
  TargetNameMessage.anchorY = y;
}

void ClearTargetName(int x, int y) {
  TargetNameMessage.text[0] = 0;
  TargetNameMessage.alpha = 0;
  TargetNameMessage.kind = 0;
  TargetNameMessage.anchorX = x;
  TargetNameMessage.anchorY = y;
}

void PlayConfirmationSound() {
  if (MusicActive == 1 && !eng::SoundPlaying(ClickSound) && ClickSoundOn) eng::PlaySound(ClickSound);
}
