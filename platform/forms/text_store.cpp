// The hidden text store of the selectors' name lists.
#include <algorithm>

#include "platform/forms/calls.h"
#include "platform/forms/controls.h"
#include "platform/forms/errors.h"
#include "platform/os/files.h"
#include "platform/os/text1252.h"

namespace forms {

void RichTextBox::LoadFile(std::string_view path) {
  RecordCall("LoadFile " + std::string(path));
  std::string bytes;
  // Both failures raise before SetText, so the old text and selection survive them.
  if (!plat::FileExists(path)) Raise(plat::PathExists(path) ? err::kAccessError : err::kFileNotFound);
  if (!plat::ReadWholeFile(path, bytes)) Raise(err::kAccessError);
  SetText(std::move(bytes));
}

void RichTextBox::SetText(std::string text) {
  text_ = std::move(text);
  // The old selection could lie beyond the end of the new text.
  selStart_ = selLength_ = 0;
}

void RichTextBox::SetSelStart(int start) {
  selStart_ = std::clamp(start, 0, int(text_.size()));
  selLength_ = 0;
}

// Limited to what follows the start: with 10 characters and a start of 7, a length of 5 becomes 3.
// SelText and SetSelText rely on this range.
void RichTextBox::SetSelLength(int length) { selLength_ = std::clamp(length, 0, int(text_.size()) - selStart_); }

std::string RichTextBox::SelText() const { return text_.substr(size_t(selStart_), size_t(selLength_)); }

void RichTextBox::SetSelText(std::string_view text) {
  text_.replace(size_t(selStart_), size_t(selLength_), text);
  // The caret ends up just behind the inserted text, with nothing selected.
  selStart_ = std::min(selStart_ + int(text.size()), int(text_.size()));
  selLength_ = 0;
}

}  // namespace forms

namespace forms {

// Searches inside the selection when there is one, otherwise the whole text, ignoring case. A hit
// becomes the selection, so the next call looks only within it unless the caller moves it first. A
// miss, or an empty search text, clears the selection and gives -1.
int RichTextBox::Find(std::string_view what) {
  int from = 0, to = int(text_.size());
  if (selLength_ > 0) {
    from = selStart_;
    to = selStart_ + selLength_;
  }
  int n = int(what.size());
  auto same = [](char a, char b) {
    return plat::ToLower1252(static_cast<unsigned char>(a)) == plat::ToLower1252(static_cast<unsigned char>(b));
  };
  auto begin = text_.begin() + from, end = text_.begin() + to;
  auto hit = n == 0 ? end : std::search(begin, end, what.begin(), what.end(), same);
  if (hit == end) {
    selStart_ = selLength_ = 0;
    return -1;
  }
  selStart_ = int(hit - text_.begin());
  selLength_ = n;
  return selStart_;
}

}  // namespace forms
