// The screen-colour quad from small packs: after start-up it lays no colour (its constants as
// they start), and drawn offscreen on llvmpipe its colour is added to every pixel of a black
// view, while at zero the frame is the frame without it and the quad is not drawn at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "media/lib/screen_effects.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/render_objects.h"
#include "support/pack_bytes.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

// Width and height differ on purpose of the size check: the inverse view size is 0.005 by 0.01, so
// swapped axes would fail.
constexpr int kWidth = 200, kHeight = 100;

// Writes the effect and a single black pixel as its picture into the temporary folder. Call it
// before LoadScreenQuad, which loads from these packs.
void WriteQuadPacks(const TempWorkdir& dir) {
  dir.Write("dat0001/dat60118.orv", PackOf({"", media::ScreenColourEffectText()}));
  dir.Write("dat0001/dat60119.orv", PackOf({"", OnePixelBmp(0, 0, 0)}));
}

// Gives null both when the effect does not exist and when the constant has never been set, so
// callers assert before indexing. The pointer leads into the effect's own state and must not be
// used after the engine shuts down.
const float* Constant(const char* name) {
  const plat::EffectState* e = plat::Effect(ScreenColourQuadEffect);
  if (!e) return nullptr;
  auto it = e->values.find(name);
  return it == e->values.end() ? nullptr : it->second.v;
}

// The shared vector register has to be filled before it is handed to the effect; the fourth
// component stays 0.
void SetColour(float r, float g, float b) {
  eng::SetVector4(ColourVector, r, g, b, 0);
  eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", ColourVector);
}

TEST(ScreenQuadTest, AfterStartUpTheQuadLaysNoColour) {
  TempWorkdir dir;
  WriteQuadPacks(dir);
  plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
  CreateEngineRegisters();
  // A leftover level, so the zero checked at the end shows that loading the quad resets it.
  BackgroundColourLevel = 5;
  LoadScreenQuad();
  const plat::ObjectState* quad = plat::Object(ScreenColourQuadObject);
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->effect, ScreenColourQuadEffect);
  EXPECT_EQ(quad->record.screenQuad, 1);
  EXPECT_EQ(quad->limbs[0].stages[0].imageNumber, ScreenColourQuadImage);
  ASSERT_TRUE(eng::EffectExists(ScreenColourQuadEffect));
  const float* colour = Constant("BackgroundColor");
  ASSERT_NE(colour, nullptr);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(colour[c], 0.0f) << c;
  const float* size = Constant("InvViewSize");
  ASSERT_NE(size, nullptr);
  EXPECT_FLOAT_EQ(size[0], 1.0f / kWidth);
  EXPECT_FLOAT_EQ(size[1], 1.0f / kHeight);
  EXPECT_EQ(BackgroundColourLevel, 0.0f);
  plat::Shutdown();
}

TEST(ScreenQuadTest, TheBuiltPacksGiveTheEffectAndThePicture) {
  TempWorkdir dir;
  ORVEX_SKIP_UNLESS(LinkRunPacks(), "no built packs");
  plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
  CreateEngineRegisters();
  StartupPhase = 0;  // no start-up steps: the boot log holds faults only
  LoadScreenQuad();
  EXPECT_TRUE(eng::EffectExists(ScreenColourQuadEffect));
  EXPECT_TRUE(eng::ImageExists(ScreenColourQuadImage));
  // Looks at the names the built effect declares, not at values set on it: the program sets these
  // constants by name, so both must exist in the shader text.
  for (const char* name : {"BackgroundColor", "InvViewSize"})
    EXPECT_EQ(plat::Effect(ScreenColourQuadEffect)->names.count(name), 1u) << name;
  EXPECT_FALSE(dir.Exists("bootlog.txt")) << dir.Read("bootlog.txt");
  plat::Shutdown();
}

TEST(ScreenQuadRenderTest, ItsColourIsAddedToTheWholeViewAndAtZeroItIsNotDrawn) {
  TempWorkdir dir;
  WriteQuadPacks(dir);
  ASSERT_TRUE(OpenRenderWindow(kWidth, kHeight));
  CreateEngineRegisters();
  // Something drawn in the view: a grey square the quad must not hide.
  eng::MakeObjectPlain(10, 1, 1);
  // Without lighting the square keeps a plain grey of its own, which leaves the quad as the only
  // thing that changes between the frames.
  eng::SetObjectLight(10, 0);
  eng::ColorObject(10, eng::Rgb(100, 100, 100));
  eng::PositionObject(10, 0, 0, 3);
  eng::PositionCamera(0, 0, 0, 0);
  // Taken before the quad is loaded; the later frames are compared with this one.
  const Frame without = RenderFrame([] {});
  LoadScreenQuad();
  const Frame zero = RenderFrame([] {});
  EXPECT_EQ(zero.pixels, without.pixels) << "at zero the frame without the quad";
  // Read straight after the frame at zero, since the next render replaces the figures of the last
  // pass. The one object counted is the grey square; a quad that was considered would make it 2.
  const int considered = plat::render::LastObjectPass().considered;
  EXPECT_EQ(considered, 1) << "the quad is not even considered";
  SetColour(0.2f, 0.1f, 0.05f);
  const Frame lit = RenderFrame([] {});
  ASSERT_EQ(lit.width, kWidth);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t before = without.At(x, y), after = lit.At(x, y);
      // The colour set above in steps of 255: 0.2 gives 51, 0.1 gives 25.5 and so 26, 0.05 gives
      // 12.75 and so 13.
      const int add[3] = {51, 26, 13};
      for (int c = 0; c < 3; ++c) {
        // Shifts of 16, 8 and 0 pick red, green and blue in turn. A grey of 100 should become 151,
        // 126, 113, well below 255, so no channel is clipped and the plain sum holds.
        const int b = int((before >> (16 - 8 * c)) & 0xFF), a = int((after >> (16 - 8 * c)) & 0xFF);
        // One step of tolerance, because a half such as 25.5 may be rounded either way.
        if (std::abs(a - (b + add[c])) > 1) ++wrong;
      }
    }
  EXPECT_EQ(wrong, 0) << "(51, 26, 13) added to every pixel";
  // Going back to zero after a colour must restore the first frame exactly, which the earlier
  // check at zero, made before any colour was set, does not show.
  SetColour(0, 0, 0);
  const Frame off = RenderFrame([] {});
  EXPECT_EQ(off.pixels, without.pixels);
  plat::Shutdown();
}

}  // namespace
