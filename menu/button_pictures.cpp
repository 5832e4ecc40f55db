// Picture buttons: faces assigned only when they change, and the mouse-move hover rule.
#include "menu/menu.h"
#include "menu/state.h"

void SetButtonPicture(forms::CommandButton& button, const forms::Picture& picture) {
  if (button.GetPicture() != picture) button.SetPicture(picture);
}

void SwapHoverPictures(forms::Form& form, const std::vector<HoverButton>& buttons, const char* hovered) {
  SwapHoverPictures(form, buttons, hovered, SpanishLanguage());
}

void SwapHoverPictures(forms::Form& form, const std::vector<HoverButton>& buttons, const char* hovered, bool spanish) {
  auto face = [&](const HoverButton& b, bool hover) {
    int index = spanish ? (hover ? b.spanishHover : b.spanishNormal) : (hover ? b.englishHover : b.englishNormal);
    return form.Get<forms::PictureBox>("Picture1", index).GetPicture();
  };
  const HoverButton* lit = nullptr;
  for (const auto& b : buttons)
    if (hovered && std::string_view(b.button) == hovered) lit = &b;
  if (lit) SetButtonPicture(form.Get<forms::CommandButton>(lit->button), face(*lit, true));
  if (lit && !lit->textKind) return;
  for (const auto& b : buttons)
    if (&b != lit) SetButtonPicture(form.Get<forms::CommandButton>(b.button), face(b, false));
}

void DefineHoverRule(forms::Form& form, const std::vector<HoverButton>& buttons,
                     const std::vector<const char*>& backgrounds, bool (*spanish)()) {
  if (!spanish) spanish = SpanishLanguage;
  for (const HoverButton& b : buttons) {
    const char* name = b.button;
    form.On(name, forms::EventKind::MouseMove,
            [buttons, name, spanish](forms::Event& e) { SwapHoverPictures(*e.form, buttons, name, spanish()); });
  }
  for (const char* background : backgrounds)
    form.On(background, forms::EventKind::MouseMove,
            [buttons, spanish](forms::Event& e) { SwapHoverPictures(*e.form, buttons, nullptr, spanish()); });
}
