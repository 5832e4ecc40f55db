// Moving between the pages of a program: only the shown page's cursor trap runs.
#include "menu/menu.h"

void OpenDeeperPage(forms::Form& page, const char* trapTimer, forms::Form& deeper) {
  page.Hide();
  page.Get<forms::Timer>(trapTimer).SetEnabled(false);
  deeper.Show();
}

void ReturnToPage(forms::Form& page, forms::Form& back, const char* backTrapTimer) {
  page.Unload();
  back.Get<forms::Timer>(backTrapTimer).SetEnabled(true);
  back.Show();
}
