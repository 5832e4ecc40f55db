// Moving between the pages of a program: only the shown page's cursor trap runs.
#include <string>

#include "menu/menu.h"
#include "platform/os/log.h"

void OpenDeeperPage(forms::Form& page, const char* trapTimer, forms::Form& deeper) {
  page.Hide();
  if (trapTimer) page.Get<forms::Timer>(trapTimer).SetEnabled(false);
  deeper.Show();
}

void ReturnToPage(forms::Form& page, forms::Form& back, const char* backTrapTimer) {
  page.Unload();
  if (backTrapTimer) back.Get<forms::Timer>(backTrapTimer).SetEnabled(true);
  back.Show();
}

bool OpenPageIfBuilt(forms::Form& page, const char* trapTimer, const char* deeper) {
  forms::Form* next = forms::FindForm(deeper);
  if (!next) {
    std::string line = std::string("Page ") + deeper + " is not built: " + page.Name() + " stays";
    forms::RecordCall(line);
    plat::Log(line);
    return false;
  }
  OpenDeeperPage(page, trapTimer, *next);
  return true;
}

void DefinePageButtons(forms::Form& form, const std::vector<PageButton>& pages, const char* trapTimer) {
  for (const PageButton& p : pages) {
    const char* page = p.page;
    form.On(p.button, forms::EventKind::Click, [page, trapTimer](forms::Event& e) {
      PlayClickSound();
      OpenPageIfBuilt(*e.form, trapTimer, page);
    });
  }
}
