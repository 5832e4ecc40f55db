// The click sound: a file played to its end, the default sound for a file that cannot be
// played.
#include <gtest/gtest.h>

#include "platform/forms/calls.h"
#include "platform/forms/winapi.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

TEST(ClickSoundTest, PlaysTheFileOrTheDefaultSound) {
  testing_support::TempWorkdir dir;
  dir.Write("media/sound.wav", testing_support::WaveFile(30));
  dir.Write("media/broken.wav", "RIFF....not a wave");
  struct Case {
    const char* file;
    uint32_t flags;
    bool played;
    const char* record;
  } cases[] = {{"media\\sound.wav", win::SND_SYNC, true, "PlaySoundA ended: file"},
               {"media\\missing.wav", win::SND_SYNC, false, "PlaySoundA ended: default sound"},
               {"media\\broken.wav", win::SND_SYNC, false, "PlaySoundA ended: default sound"},
               {"media\\missing.wav", win::SND_NODEFAULT, false, "PlaySoundA ended: nothing played"}};
  for (const Case& c : cases) {
    EXPECT_EQ(win::PlaySoundA(c.file, 0, c.flags), c.played) << c.file;
    ASSERT_FALSE(forms::RecordedCalls().empty());
    EXPECT_EQ(forms::RecordedCalls().back().rfind(c.record, 0), 0u) << forms::RecordedCalls().back();
  }
  forms::CloseClickSound();
}

}  // namespace
