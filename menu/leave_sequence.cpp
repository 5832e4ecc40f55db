// The click sound, the task bar and the way every small program ends.
#include "menu/menu.h"
#include "menu/state.h"

void PlayClickSound() {
  if (ConfigLines[41] == "CSOA") win::PlaySoundA((BasePath + "media\\sound.wav").c_str(), 0, win::SND_SYNC);
}

void HideTaskBar() {
  win::SetWindowPos(win::FindWindowA("Shell_traywnd", ""), 0, 0, 0, 0, 0, win::SWP_HIDEWINDOW);
}

void ShowTaskBar() {
  win::SetWindowPos(win::FindWindowA("Shell_traywnd", ""), 0, 0, 0, 0, 0, win::SWP_SHOWWINDOW);
}

void DialogLeaveSequence(LeaveStep from) {
  if (from == LeaveStep::ClickSound) PlayClickSound();
  if (DisplayModeToken == "fscr") ShowTaskBar();
  if (!win::ActivateWindowByTitle(win::kSimulatorTitle)) forms::Raise(forms::err::kInvalidCall);
  forms::End();
}
