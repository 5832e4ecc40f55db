// The hidden text store of the selectors' name lists.
#include <algorithm>

#include "platform/forms/calls.h"
#include "platform/forms/controls.h"
#include "platform/forms/errors.h"
#include "platform/os/files.h"

namespace forms {

void RichTextBox::LoadFile(std::string_view path) {
  RecordCall("LoadFile " + std::string(path));
  std::string bytes;
  if (!plat::FileExists(path)) Raise(plat::PathExists(path) ? err::kAccessError : err::kFileNotFound);
  if (!plat::ReadWholeFile(path, bytes)) Raise(err::kAccessError);
  SetText(std::move(bytes));
}

void RichTextBox::SetText(std::string text) {
  text_ = std::move(text);
  selStart_ = selLength_ = 0;
}

void RichTextBox::SetSelStart(int start) {
  selStart_ = std::clamp(start, 0, int(text_.size()));
  selLength_ = 0;
}

void RichTextBox::SetSelLength(int length) { selLength_ = std::clamp(length, 0, int(text_.size()) - selStart_); }

std::string RichTextBox::SelText() const { return text_.substr(size_t(selStart_), size_t(selLength_)); }

void RichTextBox::SetSelText(std::string_view text) {
  text_.replace(size_t(selStart_), size_t(selLength_), text);
  selStart_ = std::min(selStart_ + int(text.size()), int(text_.size()));
  selLength_ = 0;
}

}  // namespace forms
