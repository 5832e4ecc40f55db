// The programs' whole-file reads and writes and the errors they raise.
#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/errors.h"
#include "platform/forms/files.h"
#include "support/temp_workdir.h"

namespace {

int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const forms::FormError& e) {
    return e.number;
  }
  return 0;
}

TEST(FormFilesTest, LinesEndWithCrLfOrLf) {
  testing_support::TempWorkdir dir;
  dir.Write("config/dspmod.sol", "fscr\r\nwind\n");
  EXPECT_EQ(forms::ReadFirstLine("config\\dspmod.sol"), "fscr");
  EXPECT_EQ(forms::ReadLines("config\\dspmod.sol", 2), (std::vector<std::string>{"fscr", "wind"}));
  forms::WriteLines("config\\salir.sol", {"1"});
  EXPECT_EQ(dir.Read("config/salir.sol"), "1\r\n");
}

TEST(FormFilesTest, FailuresRaiseTheRuntimesErrors) {
  testing_support::TempWorkdir dir;
  dir.Write("config/empty.sol", "");
  dir.Write("config/two.sol", "a\r\nb\r\n");
  dir.Write("config/folder.sol/x", "");
  EXPECT_EQ(ErrorOf([] { forms::ReadFirstLine("config\\missing.sol"); }), forms::err::kFileNotFound);
  EXPECT_EQ(ErrorOf([] { forms::ReadFirstLine("config\\empty.sol"); }), forms::err::kInputPastEnd);
  EXPECT_EQ(ErrorOf([] { forms::ReadLines("config\\two.sol", 56); }), forms::err::kInputPastEnd);
  EXPECT_EQ(ErrorOf([] { forms::WriteLines("nowhere\\salir.sol", {"0"}); }), forms::err::kPathNotFound);
  EXPECT_EQ(ErrorOf([] { forms::WriteLines("config\\folder.sol", {"0"}); }), forms::err::kAccessError);
}

}  // namespace
