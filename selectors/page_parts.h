// Design pieces of the selector pages: frames, member check boxes with their labels, ALL
// boxes, list panes and search panes, with the pages' fonts and colours.
#pragma once
#include <string>

#include "platform/forms/forms.h"

// The pages' caption: the menu program's pages bear the simulator's title, which the selector
// programs must leave to the simulator's own window.
std::string SelectorPageCaption();
// The star pages' body: Frame1 filling the page with the light-blue border lines, and inside it
// the panel Picture14 (from forms/res/<folder>/) with the English and Spanish titles
// Picture2(2) and Picture2(3); the panel is returned for the page's frames.
forms::PictureBox& AddSelectorPanel(forms::Form& form, const char* folder);
// A member: a picture check box of 1000 x 1000 twips at (left, 250) in the frame, ticked, and
// Label1(index) centred beneath it.
void AddMemberBox(forms::Form& form, forms::Control& frame, int index, float left, const char* label);
// A group's ALL box: a plain check box with its light-blue caption (9.75 points), ticked.
forms::CheckBox& AddAllBox(forms::Form& form, forms::Control& frame, int index, float left, float top,
                           const char* caption);
// A list pane's list box (one line, read-only) and its two paging buttons, in the frame.
void AddListPane(forms::Form& form, forms::Control& frame, const char* listBox, const char* previous,
                 const char* next);
// A search pane's text box and search button, in the frame.
void AddSearchPane(forms::Form& form, forms::Control& frame, const char* textBox, const char* button);
// A label, frame or check box caption by language.
void SetCaption(forms::Form& form, const char* control, int index, bool spanish, const char* english,
                const char* spanishText);
