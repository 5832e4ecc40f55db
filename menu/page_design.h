// Design helpers of the small programs' pages: places in twips, the hidden picture store,
// picture buttons and the light-blue frame lines.
#pragma once
#include <string>

#include "platform/forms/forms.h"

// The pages' text and frame colour, and the grey of what is off.
inline constexpr uint32_t kLightBlue = forms::Rgb(121, 121, 255);
inline constexpr uint32_t kGrey = forms::Rgb(128, 128, 128);

void Place(forms::Control& control, float left, float top, float width, float height);
// The common look of a page: black, borderless, centred, not in the task bar.
void DesignPage(forms::Form& form, float width, float height, std::string caption);
// A borderless black picture box showing forms/res/<folder>/<name>.png; auto-sized pictures
// take the picture's size.
forms::PictureBox& AddPicture(forms::Form& form, const std::string& folder, const std::string& name, int index,
                              bool autoSize, forms::Control* container = nullptr);
// Picture1(index) of the picture store: hidden, auto-sized, from <folder>/Picture1_<index>.png.
forms::PictureBox& AddStorePicture(forms::Form& form, const std::string& folder, int index);
// A picture store element that holds no picture.
forms::PictureBox& AddEmptyStorePicture(forms::Form& form, int index);
// A picture button: black, black mask, no caption, hidden until the page shows it.
forms::CommandButton& AddPictureButton(forms::Form& form, const char* name, float left, float top, float width,
                                       float height, forms::Control* container = nullptr);
// The pages' font (MS Sans Serif) at that size.
forms::Font PageFont(float size);
// A black frame with a light-blue caption in MS Sans Serif 12.
forms::Frame& AddPageFrame(forms::Form& form, const char* name, float left, float top, float width, float height,
                           const char* caption, forms::Control* container);
// One of the four frame lines, 5 pixels wide in light blue.
forms::Line& AddFrameLine(forms::Form& form, const char* name, float x1, float y1, float x2, float y2,
                          forms::Control* container = nullptr);
