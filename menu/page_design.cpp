#include "menu/page_design.h"

void Place(forms::Control& control, float left, float top, float width, float height) {
  control.left = left;
  control.top = top;
  control.width = width;
  control.height = height;
}

void DesignPage(forms::Form& form, float width, float height, std::string caption) {
  form.width = width;
  form.height = height;
  form.backColor = forms::kBlack;
  form.centred = true;
  form.bordered = false;
  form.showInTaskbar = false;
  form.caption = std::move(caption);
}

forms::Font PageFont(float size) {
  forms::Font f;
  f.size = size;
  return f;
}

forms::Frame& AddPageFrame(forms::Form& form, const char* name, float left, float top, float width, float height,
                           const char* caption, forms::Control* container) {
  auto& f = form.Add<forms::Frame>(name, -1, container);
  Place(f, left, top, width, height);
  f.backColor = forms::kBlack;
  f.foreColor = kLightBlue;
  f.font = PageFont(12);
  f.caption = caption;
  return f;
}

forms::PictureBox& AddPicture(forms::Form& form, const std::string& folder, const std::string& name, int index,
                              bool autoSize, forms::Control* container) {
  auto& p = form.Add<forms::PictureBox>(name, index, container);
  p.bordered = false;
  p.backColor = forms::kBlack;
  p.autoSize = autoSize;
  std::string file = index < 0 ? name : name + "_" + std::to_string(index);
  p.SetPicture(forms::ResourcePicture(folder, file + ".png"));
  return p;
}

forms::PictureBox& AddStorePicture(forms::Form& form, const std::string& folder, int index) {
  auto& p = AddPicture(form, folder, "Picture1", index, true);
  p.DesignVisible(false);
  return p;
}

forms::PictureBox& AddEmptyStorePicture(forms::Form& form, int index) {
  auto& p = form.Add<forms::PictureBox>("Picture1", index);
  p.bordered = false;
  p.backColor = forms::kBlack;
  p.autoSize = true;
  p.DesignVisible(false);
  return p;
}

forms::CommandButton& AddPictureButton(forms::Form& form, const char* name, float left, float top, float width,
                                       float height, forms::Control* container) {
  auto& b = form.Add<forms::CommandButton>(name, -1, container);
  Place(b, left, top, width, height);
  b.graphical = true;
  b.backColor = forms::kBlack;
  b.maskColor = forms::kBlack;
  b.DesignVisible(false);
  return b;
}

forms::Line& AddFrameLine(forms::Form& form, const char* name, float x1, float y1, float x2, float y2,
                          forms::Control* container) {
  auto& l = form.Add<forms::Line>(name, -1, container);
  l.x1 = x1;
  l.y1 = y1;
  l.x2 = x2;
  l.y2 = y2;
  l.borderWidth = 5;
  l.borderColor = kLightBlue;
  return l;
}
