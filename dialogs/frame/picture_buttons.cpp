// The two picture buttons of the date and exit dialogs, Command1 on the left and Command2 on
// the right: a normal face, and a lit one while the pointer is over the button or it has the
// focus. The faces are the form's hidden Picture1(1 ... 4) in Spanish and (6 ... 9) in
// English.
#include <functional>
#include <utility>

#include "dialogs/frame/frame.h"

namespace {

using forms::Event;
using forms::EventKind;

// Store indices of each face: [button][lit], Spanish then English.
struct Faces {
  int spanish, english;
};
constexpr Faces kFaces[2][2] = {{{1, 6}, {2, 7}}, {{3, 8}, {4, 9}}};

void SetFace(forms::Form& form, int button, bool lit, bool spanish) {
  const Faces& f = kFaces[button][lit ? 1 : 0];
  const forms::Picture& picture = form.Get<forms::PictureBox>("Picture1", spanish ? f.spanish : f.english).GetPicture();
  SetButtonPicture(form.Get<forms::CommandButton>(button == 0 ? "Command1" : "Command2"), picture);
}

}  // namespace

void GiveNormalFaces(forms::Form& form, bool spanish) {
  for (int button = 0; button < 2; ++button) {
    const Faces& f = kFaces[button][0];
    form.Get<forms::CommandButton>(button == 0 ? "Command1" : "Command2")
        .SetPicture(form.Get<forms::PictureBox>("Picture1", spanish ? f.spanish : f.english).GetPicture());
  }
}

void DefineButtonFaceRule(forms::Form& form, std::function<bool()> spanish) {
  // The button that raised the event is set first.
  auto light = [spanish](int button) {
    return [spanish, button](Event& e) {
      bool s = spanish();
      SetFace(*e.form, button, true, s);
      SetFace(*e.form, 1 - button, false, s);
    };
  };
  auto dim = [spanish](int button) {
    return [spanish, button](Event& e) { SetFace(*e.form, button, false, spanish()); };
  };
  auto both = [spanish](Event& e) {
    bool s = spanish();
    SetFace(*e.form, 0, false, s);
    SetFace(*e.form, 1, false, s);
  };
  form.On("Command1", EventKind::GotFocus, light(0));
  form.On("Command1", EventKind::MouseMove, light(0));
  form.On("Command1", EventKind::LostFocus, dim(0));
  form.On("Command2", EventKind::GotFocus, light(1));
  form.On("Command2", EventKind::MouseMove, light(1));
  form.On("Command2", EventKind::LostFocus, dim(1));
  form.On(form.Name(), EventKind::MouseMove, both);
  form.On("Frame1", EventKind::MouseMove, both);
}
