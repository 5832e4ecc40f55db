// The hidden text store: a file loaded byte for byte, the clamped selection, the replaced
// characters, and the find.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/forms.h"
#include "support/temp_workdir.h"

namespace {

class TextStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = &forms::DefineForm("Form12", [](forms::Form& f) { f.Add<forms::RichTextBox>("RichTextBox1"); });
    store_ = &form_->Get<forms::RichTextBox>("RichTextBox1");
  }
  forms::Form* form_ = nullptr;
  forms::RichTextBox* store_ = nullptr;
};

TEST_F(TextStoreTest, FileLoadsWholeWithItsNulsAndMissingFilesRaise) {
  testing_support::TempWorkdir dir;
  std::string bytes = std::string("Sol\0  ", 6) + "\r\n\x1A" + "\xE9";
  dir.Write("dat0001/lists/names.orv", bytes);
  store_->SetText("old");
  store_->SetSelStart(1);
  store_->LoadFile("dat0001\\lists\\names.orv");
  EXPECT_EQ(store_->Text(), bytes);
  EXPECT_EQ(store_->SelStart(), 0);
  EXPECT_EQ(store_->SelLength(), 0);
  try {
    store_->LoadFile("dat0001\\lists\\missing.orv");
    FAIL();
  } catch (const forms::FormError& e) {
    EXPECT_EQ(e.number, 53);
  }
  EXPECT_FALSE(form_->Find("RichTextBox1")->Visible());
}

TEST_F(TextStoreTest, SelectionIsClampedToTheText) {
  store_->SetText("0123456789");
  struct Case {
    int start, length, wantStart, wantLength;
  } cases[] = {{3, 4, 3, 4}, {-5, 2, 0, 2}, {8, 5, 8, 2}, {10, 3, 10, 0}, {25, 1, 10, 0}, {2, -1, 2, 0}};
  for (const Case& c : cases) {
    store_->SetSelStart(c.start);
    store_->SetSelLength(c.length);
    EXPECT_EQ(store_->SelStart(), c.wantStart) << c.start;
    EXPECT_EQ(store_->SelLength(), c.wantLength) << c.start;
  }
  store_->SetSelStart(2);
  store_->SetSelLength(3);
  EXPECT_EQ(store_->SelText(), "234");
  store_->SetSelText("Sun");
  EXPECT_EQ(store_->Text(), "01Sun56789");
  EXPECT_EQ(store_->SelLength(), 0);
  store_->SetSelStart(10);
  store_->SetSelText("ab");  // at the end: appended
  EXPECT_EQ(store_->Text(), "01Sun56789ab");
}

TEST_F(TextStoreTest, FindIsLiteralAndIgnoresCaseAccentedLettersToo) {
  store_->SetText(std::string("Alpha (HD1). Beta* N\xC9" "BULA del \x8A" "edar\0Ende", 40));
  struct Case {
    std::string what;
    int at;
  } cases[] = {{"beta*", 13}, {"a*", 16}, {".", 11},        {"n\xE9" "bula", 19}, {"\x9A" "EDAR", 30},
               {"hd1).", 7},  {"b.ta", -1}, {"Alpha  ", -1}, {std::string("r\0E", 3), 34}, {"ende", 36}};
  for (const Case& c : cases) {
    store_->SetSelStart(0);
    EXPECT_EQ(store_->Find(c.what), c.at) << c.what;
    EXPECT_EQ(store_->SelStart(), c.at < 0 ? 0 : c.at);
    EXPECT_EQ(store_->SelLength(), c.at < 0 ? 0 : int(c.what.size()));
  }
}

TEST_F(TextStoreTest, FindLooksInTheSelectionWhenThereIsOne) {
  store_->SetText("Vega Vega Vega");
  store_->SetSelStart(3);
  store_->SetSelLength(8);  // "a Vega V"
  EXPECT_EQ(store_->Find("vega"), 5);
  store_->SetSelStart(6);
  store_->SetSelLength(5);  // "ega V"
  EXPECT_EQ(store_->Find("vega"), -1);
  EXPECT_EQ(store_->SelLength(), 0);  // a miss leaves nothing selected
  EXPECT_EQ(store_->Find("vega"), 0);  // and the next find takes the whole text
}

}  // namespace
