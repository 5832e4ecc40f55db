// A frame draws each pixel about once: the marker overlay uploads and draws only the tiles
// that changed, sprites drawn one to one only their lit tiles, depth is cleared only for
// draws that use it, an unchanged frame is not presented again and an image camera with
// nothing to draw keeps its picture. Every picture is the one whole quads and full clears
// would give.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_account.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/render.h"
#include "platform/engine/render2d.h"
#include "platform/engine/render_objects.h"
#include "platform/engine/state_reset.h"
#include "platform/os/menu.h"
#include "platform/os/window.h"
#include "support/render_frame.h"

namespace {

using plat::account::Pass;
using testing_support::FillScreenRect;
using testing_support::Frame;
using testing_support::RenderFrame;

constexpr int kWidth = 96, kHeight = 64;

Frame AccountedFrame(const std::function<void()>& draw = [] {}) {
  plat::debug::AccountNextFrame();
  return RenderFrame(draw);
}
const plat::account::FrameAccount& Account() { return plat::debug::LastFrameAccount(); }

// Image 1 as the display set-up leaves it: an opaque sprite over the whole screen at
// camera 0's background step, its backdrop off, pixels written through its surface.
bool OpenMarkerOverlay(int w, int h, eng::ImageSurfaceView& surface) {
  if (!testing_support::OpenRenderWindow(w, h)) return false;
  plat::CreateImage(1, w, h, 1);
  eng::SetSpriteDrawOrderFlag();
  eng::BackdropOff(0);
  eng::Sprite(1, 0, 0, 1);
  eng::SetSpriteOptions(1, 0, 0);
  surface = eng::ImageSurface(1);
  return true;
}

class MarkerOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenMarkerOverlay(kWidth, kHeight, surface_)); }
  void TearDown() override { plat::Shutdown(); }
  void Write(int x, int y, uint32_t colour, bool mark = true) {
    std::memcpy(surface_.bytes + surface_.pitch * y + 4 * x, &colour, 4);
    if (mark) surface_.Wrote(x, y);
  }
  // What the screen must show: the overlay's colours, black where it is black.
  void ExpectOverlay(const Frame& f, const char* when) {
    ASSERT_EQ(f.pixels.size(), size_t(kWidth * kHeight));
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        uint32_t want = eng::ImagePixel(1, x, y) & 0xFFFFFF;
        if (f.At(x, y) != want && ++wrong <= 3) ADD_FAILURE() << when << ": pixel " << x << ", " << y;
      }
  }
  eng::ImageSurfaceView surface_;
};

}  // namespace

TEST_F(MarkerOverlayTest, FramesShowTheOverlayExactlyWhileDrawingOnlyTheTilesThatChanged) {
  // The first frame: black where nothing is (a clear) and the two lit tiles.
  Write(5, 5, eng::Rgb(255, 0, 0));
  Write(50, 30, eng::Rgb(0, 255, 0));
  Frame f = AccountedFrame();
  ExpectOverlay(f, "first frame");
  EXPECT_EQ(Account()[Pass::Clear].pixels, kWidth * kHeight);
  EXPECT_EQ(Account()[Pass::Background].pixels, 2 * 64);

  // The star pass's pattern: last frame's pixels erased, this frame's plotted, all marked.
  // Only the tile of the moved pixel is drawn again; the one rewritten as it was is not.
  eng::MarkImageSurfaceWrites(1);
  Write(5, 5, 0);
  Write(50, 30, 0);
  Write(6, 5, eng::Rgb(255, 0, 0));
  Write(50, 30, eng::Rgb(0, 255, 0));
  f = AccountedFrame();
  ExpectOverlay(f, "a pixel moved within its tile");
  EXPECT_EQ(Account()[Pass::Clear].pixels, 0);
  EXPECT_EQ(Account()[Pass::Background].pixels, 64);
  EXPECT_EQ(Account()[Pass::Upload].pixels, 0) << "written into the back buffer, not through a texture";

  // Moving into the next tile redraws both: the one it left turns black.
  eng::MarkImageSurfaceWrites(1);
  Write(6, 5, 0);
  Write(9, 5, eng::Rgb(255, 0, 0));
  f = AccountedFrame();
  ExpectOverlay(f, "a pixel moved into the next tile");
  EXPECT_EQ(Account()[Pass::Background].pixels, 2 * 64);

  // Nothing changed: nothing is drawn, uploaded or presented.
  eng::MarkImageSurfaceWrites(1);
  Write(9, 5, eng::Rgb(255, 0, 0));
  f = AccountedFrame();
  ExpectOverlay(f, "an unchanged frame");
  EXPECT_EQ(Account().Overdraw(), 0.0);
  EXPECT_EQ(Account()[Pass::Present].draws, 0);

  // Something drawn over the overlay, then gone: the next frame draws the overlay's tiles
  // under it again (pixels 20 ... 39 x 10 ... 19 and two more each way: 4 x 2 tiles), and
  // clears nothing.
  f = AccountedFrame([] { FillScreenRect(20, 10, 40, 20, 0xFF0000FF); });
  EXPECT_EQ(f.At(30, 15), 0x0000FFu);
  f = AccountedFrame();
  ExpectOverlay(f, "after the rectangle");
  EXPECT_EQ(Account()[Pass::Clear].pixels, 0);
  EXPECT_EQ(Account()[Pass::Background].pixels, 4 * 2 * 64);

  // Writes that nobody marked are found by comparing the whole overlay.
  Write(95, 63, eng::Rgb(0, 0, 255), false);
  Write(9, 5, 0, false);
  f = AccountedFrame();
  ExpectOverlay(f, "unmarked writes");
  EXPECT_EQ(f.At(95, 63), 0x0000FFu);
}

// Frames whose overlay changes under moving objects, lines, points and a filled rectangle:
// drawing again only the overlay's tiles that changed or lay under what was drawn gives, frame
// by frame, the pictures that drawing the overlay whole gives.
TEST(KeptBackgroundTest, TilesUnderWhatWasDrawnGiveThePicturesOfTheWholeOverlay) {
  auto run = [](bool keepUnderDraws) {
    std::vector<std::vector<uint32_t>> frames;
    eng::ImageSurfaceView surface;
    EXPECT_TRUE(OpenMarkerOverlay(kWidth, kHeight, surface));
    plat::debug::KeepBackgroundUnderDraws(keepUnderDraws);
    eng::MakeObjectSphere(5, 0.6f, 16, 16);
    eng::MakeObjectPlain(6, 1, 1);
    eng::SetObjectLight(6, 0);
    eng::ColorObject(6, eng::Rgb(0, 200, 0));
    // A flat square seen at a slant, a ring's shape: it reaches far fewer pixels than its sphere.
    eng::MakeObjectPlain(7, 6, 6);
    eng::SetObjectLight(7, 0);
    eng::ColorObject(7, eng::Rgb(220, 120, 0));
    eng::XRotateObject(7, 80);
    for (int k = 0; k < 12; ++k) {
      eng::MarkImageSurfaceWrites(1);
      for (int i = 0; i < 40; ++i) {  // a field of points that moves a pixel a frame
        const int x = (i * 37 + k) % kWidth, y = (i * 23 + k / 2) % kHeight;
        const uint32_t colour = 0xFF000000u | uint32_t((i * 977 + 50) & 0xFFFFFF);
        std::memcpy(surface.bytes + surface.pitch * y + 4 * x, &colour, 4);
        surface.Wrote(x, y);
        const int ox = (i * 37 + k + kWidth - 1) % kWidth, oy = (i * 23 + (k - 1) / 2 + kHeight) % kHeight;
        if (k > 0) {
          const uint32_t black = 0;
          std::memcpy(surface.bytes + surface.pitch * oy + 4 * ox, &black, 4);
          surface.Wrote(ox, oy);
        }
      }
      eng::PositionObject(5, -1.5f + 0.25f * float(k), 0.3f * float(k % 3) - 0.3f, 4);
      eng::PositionObject(7, 0.3f * float(k % 5) - 0.6f, 0.2f * float(k) - 1.2f, 6);
      if (k % 4 == 3) eng::HideObject(6);
      else {
        eng::ShowObject(6);
        eng::PositionObject(6, 0.8f - 0.1f * float(k), -0.4f, 3);
      }
      testing_support::Frame f = RenderFrame([k] {
        if (k % 3 == 0) FillScreenRect(float(10 + 5 * k), 40, float(20 + 5 * k), 50, 0xFF2040FF);
        const testing_support::ScreenVertex line[2] = {{float(5 + 7 * k), 5, 0, 1, 0xFFFFFF00}, {float(60 - 3 * k), 30, 0, 1, 0xFFFFFF00}};
        if (k % 2 == 0) testing_support::DrawScreenLines(line, 1);
      });
      frames.push_back(f.pixels);
    }
    plat::Shutdown();
    return frames;
  };
  const std::vector<std::vector<uint32_t>> whole = run(false), tiles = run(true);
  ASSERT_EQ(whole.size(), tiles.size());
  for (size_t k = 0; k < whole.size(); ++k) EXPECT_EQ(whole[k], tiles[k]) << "frame " << k;
}

// A sky band round the viewer, a sphere of more vertices than its own box is worked out for,
// with its triangles off the band made empty as the Milky Way's are, over stars the covering
// sprite holds, while the view turns onto it and away: its clipped triangles bound what it
// draws, so the background is kept under it (an unknown reach would make every frame clear
// and draw the whole background again) and the band turned out of view costs no draw. Every
// frame is the one a fresh background gives.
TEST(KeptBackgroundTest, ABandRoundTheViewerKeepsTheBackgroundWithThePicturesUnchanged) {
  constexpr int w = 192, h = 128;
  const float pitches[] = {0, 0, 70, 70, 12, 80, 80, -8, 0, 75};
  const bool bandShows[] = {true, true, false, false, true, false, false, true, true, false};
  enum Run { kFresh, kKept };
  std::vector<uint32_t> stars(size_t(w) * h, 0);
  auto run = [&](Run mode) {
    std::vector<std::vector<uint32_t>> frames;
    eng::ImageSurfaceView surface;
    EXPECT_TRUE(OpenMarkerOverlay(w, h, surface));
    plat::debug::KeepBackgroundUnderDraws(mode == kKept);
    for (int i = 0; i < 60; ++i) {  // stars
      const int x = (i * 53 + 7) % w, y = (i * 29 + 3) % h;
      const uint32_t colour = 0xFF000000u | uint32_t((i * 7919 + 90) & 0xFFFFFF);
      std::memcpy(surface.bytes + surface.pitch * y + 4 * x, &colour, 4);
      surface.Wrote(x, y);
      stars[size_t(y) * w + size_t(x)] = colour;
    }
    eng::SetCameraRange(0, 1, 1000);
    eng::MakeObjectSphere(5, 200, 40, 40);
    eng::SetObjectLight(5, 0);
    eng::SetObjectCull(5, 0);
    eng::GhostObjectOn(5);
    eng::DisableObjectZWrite(5);
    eng::ColorObject(5, eng::Rgb(90, 70, 160));
    plat::MeshEdit edit = eng::BeginMeshEdit(5, 0);
    plat::Mesh& mesh = *edit.mesh;
    EXPECT_GT(mesh.positions.size(), size_t(1024));
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      float y = 0;
      for (size_t k = 0; k < 3; ++k) y += mesh.positions[mesh.indices[t + k]].y / 3;
      if (std::fabs(y) > 100 * 0.34f) mesh.indices[t + 1] = mesh.indices[t + 2] = mesh.indices[t];
    }
    eng::EndMeshEdit(edit);
    for (size_t k = 0; k < std::size(pitches); ++k) {
      eng::RotateCamera(0, -pitches[k], 3.0f * float(k), 0);
      frames.push_back(AccountedFrame().pixels);
      if (mode != kKept) continue;
      const plat::account::FrameAccount& a = Account();
      EXPECT_EQ(plat::render::LastObjectPass().drawnLimbs, bandShows[k] ? 1 : 0) << "frame " << k;
      // With the band out of view two frames running nothing is drawn, nothing tests depth and
      // the kept background needs nothing cleared.
      if (k > 0 && !bandShows[k - 1] && !bandShows[k]) {
        EXPECT_EQ(a[Pass::Clear].pixels, 0) << "frame " << k << ": the background was drawn afresh";
      }
    }
    plat::Shutdown();
    return frames;
  };
  const std::vector<std::vector<uint32_t>> fresh = run(kFresh), kept = run(kKept);
  ASSERT_EQ(fresh.size(), std::size(pitches));
  ASSERT_EQ(kept.size(), fresh.size());
  for (size_t k = 0; k < fresh.size(); ++k) {
    EXPECT_EQ(fresh[k], kept[k]) << "frame " << k;
    int band = 0;  // pixels that are not the stars' picture
    for (size_t i = 0; i < fresh[k].size(); ++i) band += (fresh[k][i] & 0xFFFFFF) != (stars[i] & 0xFFFFFF);
    if (bandShows[k]) EXPECT_GT(band, w * h / 4) << "frame " << k;
    else
      EXPECT_EQ(band, 0) << "frame " << k;
  }
}

TEST_F(MarkerOverlayTest, ABackdropClearedEveryFrameIsDrawnOverWhole) {
  eng::BackdropOn(0);
  eng::ColorBackdropCam(0, eng::Rgb(0, 0, 90));
  Write(40, 40, eng::Rgb(200, 200, 200));
  for (int frame = 0; frame < 3; ++frame) {
    Frame f = AccountedFrame();
    ExpectOverlay(f, "backdrop on");
    EXPECT_GT(Account()[Pass::Background].pixels, 0) << frame;
  }
}

// ---- Sprites drawn by tiles against whole quads ----

namespace {

struct SpriteCase {
  const char* name;
  bool transparent;
  int alpha;
  int x, y;                 // where the sprite is placed
  int imageWidth, imageHeight;
  int sizeWidth, sizeHeight;  // 0: the image's size
  float angle;
  bool background;  // at camera 0's background step, else over the scene
  bool litPixels;   // the image holds some lit pixels, else it is all black
  // At most this share of the screen's pixels drawn for the sprites.
  double maxDrawnShare;
};

std::ostream& operator<<(std::ostream& o, const SpriteCase& c) { return o << c.name; }

class SpriteTilesTest : public ::testing::TestWithParam<SpriteCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight)); }
  void TearDown() override { plat::Shutdown(); }
};

}  // namespace

TEST_P(SpriteTilesTest, DrawsThePictureOfWholeQuadsTouchingOnlyWhatItChanges) {
  const SpriteCase& c = GetParam();
  eng::ColorBackdropCam(0, eng::Rgb(40, 60, 80));
  if (c.background) eng::SetSpriteDrawOrderFlag();
  std::shared_ptr<plat::ImageData> image = plat::CreateImage(7, c.imageWidth, c.imageHeight, 1);
  for (uint32_t& p : image->pixels) p = 0xFF000000u;
  if (c.litPixels)
    for (int i = 0; i < 25; ++i) {
      int x = (i * 37) % c.imageWidth, y = (i * 23) % c.imageHeight;
      image->pixels[size_t(y) * c.imageWidth + x] = 0xFF000000u | uint32_t(i * 10 + 5) << 16 | 0x8040u;
    }
  image->MarkAllDirty();
  eng::Sprite(3, c.x, c.y, 7);
  eng::SetSpriteOptions(3, 0, c.transparent ? 1 : 0);
  eng::SetSpriteAlpha(3, c.alpha);
  if (c.sizeWidth > 0) eng::SizeSprite(3, c.sizeWidth, c.sizeHeight);
  eng::RotateSprite(3, c.angle);
  // A line under (or over) the sprite, so that what the sprite leaves alone shows.
  auto scene = [] { FillScreenRect(0, 30, kWidth, 34, 0xFFFFFF00); };

  plat::debug::DrawWholeLayers(true);
  Frame whole = RenderFrame(scene);
  plat::debug::DrawWholeLayers(false);
  Frame tiled = AccountedFrame(scene);
  ASSERT_EQ(whole.pixels.size(), tiled.pixels.size());
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (whole.At(x, y) != tiled.At(x, y) && ++wrong <= 3)
        ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << tiled.At(x, y) << " for " << whole.At(x, y);
  Pass pass = c.background ? Pass::Background : Pass::Overlay;
  int64_t drawn = Account()[pass].pixels - (c.background ? 0 : 4 * kWidth);  // the line: 4 rows
  EXPECT_LE(double(drawn), c.maxDrawnShare * kWidth * kHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteTilesTest,
    ::testing::Values(
        // Keyed one to one, half off the screen's top left: only its lit tiles.
        SpriteCase{"keyed_one_to_one_off_the_edge", true, 255, -20, -10, 80, 50, 0, 0, 0, true, true, 0.3},
        SpriteCase{"keyed_half_alpha", true, 128, 10, 5, 60, 40, 0, 0, 0, false, true, 0.3},
        // Turned a whole turn it is still one to one.
        SpriteCase{"keyed_turned_a_whole_turn", true, 255, 10, 5, 60, 40, 0, 0, 360, true, true, 0.3},
        // Opaque, larger than the screen from above its top left: a clear and the lit tiles.
        SpriteCase{"opaque_covering", false, 255, -4, -3, 104, 70, 0, 0, 0, true, true, 0.3},
        SpriteCase{"opaque_covering_over_the_scene", false, 255, 0, 0, 96, 64, 0, 0, 0, false, true, 0.3},
        // Opaque but not covering, or stretched, or turned: one quad as before.
        SpriteCase{"opaque_part_of_the_screen", false, 255, 10, 10, 40, 30, 0, 0, 0, true, true, 1.0},
        SpriteCase{"opaque_stretched", false, 255, 0, 0, 48, 32, 96, 64, 0, true, true, 1.0},
        SpriteCase{"keyed_turned", true, 255, 48, 32, 40, 30, 0, 0, 30, false, true, 1.0},
        // Layers that change nothing draw nothing.
        SpriteCase{"opaque_at_alpha_0", false, 0, 0, 0, 96, 64, 0, 0, 0, true, true, 0.0},
        SpriteCase{"keyed_all_black_stretched", true, 255, 0, 0, 48, 32, 96, 64, 0, false, false, 0.0}),
    [](const ::testing::TestParamInfo<SpriteCase>& i) { return std::string(i.param.name); });

// ---- Depth, presents and image cameras ----

TEST(OverdrawTest, DepthIsClearedOnlyForFramesThatDrawWithIt) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  AccountedFrame([] { FillScreenRect(0, 0, 10, 10, 0xFFFF0000); });
  EXPECT_EQ(Account()[Pass::Clear].pixels, kWidth * kHeight) << "the backdrop only";
  // An object near the camera, then farther off: the second frame must not test against
  // the first frame's depth.
  eng::MakeObjectPlain(5, 2, 2);
  eng::SetObjectLight(5, 0);
  eng::ColorObject(5, eng::Rgb(0, 255, 0));
  eng::PositionObject(5, 0, 0, 3);
  Frame f = AccountedFrame();
  EXPECT_EQ(Account()[Pass::Clear].pixels, 2 * kWidth * kHeight) << "the backdrop and the depth";
  EXPECT_EQ(f.At(kWidth / 2, kHeight / 2), 0x00FF00u);
  eng::PositionObject(5, 0, 0, 30);
  f = RenderFrame([] {});
  EXPECT_EQ(f.At(kWidth / 2, kHeight / 2), 0x00FF00u);
  plat::Shutdown();
}

// After a whole clear the back buffer's depth is cleared again only where depth was written
// since: a far square drawn where a near one stood the frame before shows, the clear covers
// what the squares reached and not the view, and a frame that draws nothing with depth
// clears none.
TEST(OverdrawTest, DepthIsClearedAgainOnlyWhereItWasWritten) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  eng::MakeObjectPlain(5, 1, 1);
  eng::SetObjectLight(5, 0);
  eng::ColorObject(5, eng::Rgb(0, 255, 0));
  eng::PositionObject(5, -1, 0.5f, 3);
  AccountedFrame();
  EXPECT_EQ(Account()[Pass::Clear].pixels, 2 * kWidth * kHeight) << "the backdrop and the whole depth";
  eng::MakeObjectPlain(6, 10, 10);
  eng::SetObjectLight(6, 0);
  eng::ColorObject(6, eng::Rgb(255, 0, 0));
  eng::PositionObject(6, -10, 5, 30);  // where the near square stood, ten times as far
  eng::PositionObject(5, 1, -0.5f, 3);
  Frame f = AccountedFrame();
  const int64_t depth = Account()[Pass::Clear].pixels - kWidth * kHeight;
  EXPECT_GT(depth, 0);
  EXPECT_LT(depth, kWidth * kHeight / 3) << "what the near square reached, not the view";
  int left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_TRUE(f.Ink(left, top, right, bottom));
  int red = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) red += f.At(x, y) == 0xFF0000u;
  EXPECT_GT(red, 100) << "the far square is not hidden by the depth the near one left";
  eng::HideObject(5);
  eng::HideObject(6);
  AccountedFrame([] { FillScreenRect(0, 0, 10, 10, 0xFFFF0000); });
  EXPECT_EQ(Account()[Pass::Clear].pixels, kWidth * kHeight) << "the backdrop alone";
  eng::ShowObject(6);
  AccountedFrame();
  AccountedFrame();  // clears what the far square alone reached
  EXPECT_GT(Account()[Pass::Clear].pixels, kWidth * kHeight);
  EXPECT_LT(Account()[Pass::Clear].pixels, 2 * kWidth * kHeight) << "what the squares reached, less than the view";
  // Once what was written reaches half the view, the whole is cleared in place (cheaper than
  // the scissored reach), and the far square still shows.
  eng::PositionObject(6, 0, 0, 30);
  eng::ScaleObject(6, 400, 400, 100);
  AccountedFrame();
  f = AccountedFrame();
  EXPECT_EQ(Account()[Pass::Clear].pixels, 2 * kWidth * kHeight) << "the backdrop and the whole depth";
  EXPECT_EQ(f.At(kWidth / 2, kHeight / 2), 0xFF0000u);
  plat::Shutdown();
}

// A flat square seen nearly edge on clears again the depth of what its corners reach, not
// of its sphere's picture, and a far square drawn where it stood the frame before shows.
TEST(OverdrawTest, AFlatMeshSeenAtASlantHasItsDepthClearedWhereItsCornersReach) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  eng::MakeObjectSphere(4, 0.1f, 8, 8);  // a whole clear first, then only what draws reach
  eng::PositionObject(4, 0, 0, 5);
  AccountedFrame();
  eng::HideObject(4);
  eng::MakeObjectPlain(5, 2, 2);
  eng::SetObjectLight(5, 0);
  eng::ColorObject(5, eng::Rgb(0, 255, 0));
  eng::XRotateObject(5, 85);
  eng::PositionObject(5, 0, 0, 3);
  Frame f = AccountedFrame();
  int left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_TRUE(f.Ink(left, top, right, bottom));
  EXPECT_LT(bottom - top, 8) << "seen nearly edge on";
  eng::HideObject(5);
  eng::MakeObjectPlain(6, 20, 20);
  eng::SetObjectLight(6, 0);
  eng::ColorObject(6, eng::Rgb(255, 0, 0));
  eng::PositionObject(6, 0, 0, 30);
  f = AccountedFrame();
  // The square's sphere would reach a third of the view; its corners a strip of a few rows.
  const int64_t depth = Account()[Pass::Clear].pixels - kWidth * kHeight;
  EXPECT_GT(depth, 0);
  EXPECT_LT(depth, kWidth * 16) << "what the slanted square reached";
  EXPECT_EQ(f.At(kWidth / 2, kHeight / 2), 0xFF0000u) << "no depth left where the square stood";
  plat::Shutdown();
}

// The same slanted square drawn through effects: one whose vertex stage writes the layer's
// transform of each vertex has the depth of its corners' box cleared again; one that puts its
// vertices elsewhere (here turned to face the camera), or writes gl_Position twice, has its
// sphere's picture cleared, and the far square shows wherever it drew.
TEST(OverdrawTest, AnEffectsVerticesBoundItsPictureOnlyWhenItPlacesThemByTheTransform) {
  const std::string head = "//@effect\n//@technique main\n//@pass cull=none\n//@vertex\nvoid main() {\n";
  const std::string tail = "}\n//@fragment\nvoid main() { fx_FragColour = vec4(0.0, 1.0, 0.0, 1.0); }\n";
  const struct {
    const char* what;
    std::string vertex;
    bool corners;
  } cases[] = {
      {"the transform", "  gl_Position = fx_WorldViewProjection * vec4(fx_Position, 1.0);\n", true},
      {"the transform, spaced", "  gl_Position =\n fx_WorldViewProjection*vec4( fx_Position ,1.0 ) ;\n", true},
      {"turned to face the camera", "  gl_Position = fx_WorldViewProjection * vec4(fx_Position.x, -fx_Position.z, fx_Position.y, 1.0);\n", false},
      {"written twice", "  gl_Position = fx_WorldViewProjection * vec4(fx_Position, 1.0);\n  if (fx_Position.y > 0.0) gl_Position.y += 0.0;\n", false},
      {"through a macro", "#define fx_Position vec3(fx_Uv0.x * 2.0 - 1.0, 0.0, fx_Uv0.y * 2.0 - 1.0)\n  gl_Position = fx_WorldViewProjection * vec4(fx_Position, 1.0);\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::EffectSource source;
    std::string reason;
    ASSERT_TRUE(plat::ParseEffect(head + c.vertex + tail, source, reason)) << reason;
    EXPECT_EQ(source.techniques.front().passes.front().placesByTransform, c.corners);
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    const std::string text = head + c.vertex + tail;
    ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 9));
    eng::MakeObjectSphere(4, 0.1f, 8, 8);  // a whole clear first, then only what draws reach
    eng::PositionObject(4, 0, 0, 5);
    AccountedFrame();
    eng::HideObject(4);
    eng::MakeObjectPlain(5, 2, 2);
    eng::SetObjectEffect(5, 9);
    eng::XRotateObject(5, 85);
    eng::PositionObject(5, 0, 0, 3);
    Frame f = AccountedFrame();
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(f.Ink(left, top, right, bottom));
    eng::HideObject(5);
    eng::MakeObjectPlain(6, 40, 40);
    eng::SetObjectLight(6, 0);
    eng::ColorObject(6, eng::Rgb(255, 0, 0));
    eng::PositionObject(6, 0, 0, 30);
    Frame far = AccountedFrame();
    const int64_t depth = Account()[Pass::Clear].pixels - kWidth * kHeight;
    if (c.corners) EXPECT_LT(depth, kWidth * 16) << "what the slanted square's corners reach";
    else
      EXPECT_GE(depth, int64_t(right - left + 1) * (bottom - top + 1)) << "at least where it drew";
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (f.At(x, y) != 0 && far.At(x, y) != 0xFF0000u) {
          ADD_FAILURE() << "depth left at " << x << ", " << y;
          y = bottom + 1;
          break;
        }
    plat::Shutdown();
    plat::ResetPlatformState();
  }
}

TEST(OverdrawTest, AnUnchangedFrameIsPresentedAgainOnlyOnceTheWindowChanged) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  eng::BackdropOff(0);
  AccountedFrame([] { FillScreenRect(0, 0, 10, 10, 0xFFFF0000); });
  EXPECT_GT(Account()[Pass::Present].draws, 0);
  Frame f = AccountedFrame();
  EXPECT_EQ(Account()[Pass::Present].draws, 0);
  EXPECT_EQ(f.At(5, 5), 0xFF0000u) << "the back buffer still holds the frame";
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  e.window.windowID = SDL_GetWindowID(plat::gl::Window());
  SDL_PushEvent(&e);
  eng::Sync();  // pumps the event after its present
  AccountedFrame();
  EXPECT_GT(Account()[Pass::Present].draws, 0);
  plat::Shutdown();
}

TEST(OverdrawTest, AnImageCameraWithNothingToDrawKeepsItsPictureWithoutDrawing) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(64, 64));
  eng::BackdropOff(0);
  eng::MakeCamera(1);
  eng::SetCameraToImage(1, 500, 32, 32);
  eng::ColorBackdropCam(1, eng::Rgb(0, 0, 255));
  eng::Sprite(2, 0, 0, 500);  // the camera's picture on the screen
  eng::SetSyncMask(3);
  Frame f = AccountedFrame();
  EXPECT_EQ(f.At(16, 16), 0x0000FFu);
  EXPECT_EQ(Account()[Pass::Clear].pixels, 32 * 32);
  f = AccountedFrame();
  EXPECT_EQ(f.At(16, 16), 0x0000FFu);
  EXPECT_EQ(Account()[Pass::Clear].pixels, 0) << "the backdrop is already there";
  eng::ColorBackdropCam(1, eng::Rgb(255, 0, 0));
  f = AccountedFrame();
  EXPECT_EQ(f.At(16, 16), 0xFF0000u);
  // Something in its view: drawn every frame.
  eng::MakeObjectPlain(5, 2, 2);
  eng::SetObjectLight(5, 0);
  eng::ColorObject(5, eng::Rgb(0, 255, 0));
  eng::PositionObject(5, 0, 0, 3);
  eng::ObjectRecord(5).cameraMask = 2;
  for (int frame = 0; frame < 2; ++frame) {
    f = AccountedFrame();
    EXPECT_EQ(f.At(16, 16), 0x00FF00u) << frame;
    EXPECT_GT(Account()[Pass::Objects].pixels, 0) << frame;
  }
  plat::Shutdown();
}

TEST(OverdrawTest, ParticlesOutOfViewAreNotDrawn) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  eng::SetCameraRange(0, 1, 1000);
  auto im = plat::CreateImage(20007, 2, 2, 1);
  im->pixels.assign(4, 0xFFFFFFFFu);
  struct Case {
    const char* where;
    float x, y, z;
    bool drawn;
  } cases[] = {{"in front", 0, 0, 100, true},   {"behind", 0, 0, -100, false}, {"far left", -500, 0, 100, false},
               {"above", 0, 500, 100, false},    {"beyond the far range", 0, 0, 5000, false}};
  for (const Case& c : cases) {
    // A new emitter each time: the particles of the last one would still be where it was.
    eng::MakeParticles(2, 20007, 1, 0);
    eng::SetParticleSize(2, 20);
    eng::SetParticleLife(2, 10);
    eng::PositionParticles(2, c.x, c.y, c.z);
    AccountedFrame();
    EXPECT_EQ(Account()[Pass::Particles].draws > 0, c.drawn) << c.where;
    eng::DeleteParticles(2);
  }
  plat::Shutdown();
}

// Frames in which an overlay's points move, an object and a filled rectangle move, a line
// comes and goes and one frame changes nothing: squeezing below the menu bar only the rows
// and columns written since the last present gives, frame by frame, the window that squeezing
// the whole back buffer gives.
TEST(OverdrawTest, TheSqueezeOfWhatChangedGivesTheWindowsOfTheWholeSqueeze) {
  auto run = [](bool onlyChanged) {
    std::vector<std::vector<uint32_t>> windows;
    EXPECT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    const win::MenuTemplateRow rows[] = {{1, win::MenuTemplateRow::kPopup, 0, "&File"},
                                         {2, win::MenuTemplateRow::kItem, 101, "&Quit"}};
    win::SetMenu(nullptr, win::LoadMenuA(rows, 2));
    EXPECT_GT(plat::TopInset(), 0);
    plat::test::KeepPresentedWindow(true);
    plat::debug::SqueezeOnlyWhatChanged(onlyChanged);
    plat::CreateImage(1, kWidth, kHeight, 1);
    eng::SetSpriteDrawOrderFlag();
    eng::BackdropOff(0);
    eng::Sprite(1, 0, 0, 1);
    eng::SetSpriteOptions(1, 0, 0);
    eng::ImageSurfaceView surface = eng::ImageSurface(1);
    eng::MakeObjectSphere(5, 0.5f, 16, 16);
    for (int k = 0; k < 10; ++k) {
      eng::MarkImageSurfaceWrites(1);
      if (k != 6)
        for (int i = 0; i < 12; ++i) {  // points a few pixels from where they were
          const int x = (i * 29 + 3 * k) % kWidth, y = (i * 17 + 2 * k) % kHeight;
          const uint32_t colour = 0xFF000000u | uint32_t((i * 7919 + 40 * k) & 0xFFFFFF);
          std::memcpy(surface.bytes + surface.pitch * y + 4 * x, &colour, 4);
          surface.Wrote(x, y);
        }
      if (k != 6) eng::PositionObject(5, -1.2f + 0.3f * float(k), 0.8f - 0.2f * float(k), 4);
      int w = 0, h = 0;
      RenderFrame([k] {
        if (k == 6) return;
        FillScreenRect(float(4 + 8 * k), float(50 - 4 * k), float(14 + 8 * k), float(58 - 4 * k), 0xFF30C050);
        const testing_support::ScreenVertex line[2] = {{2, float(3 + 5 * k), 0, 1, 0xFFFFFFFF}, {90, float(60 - 5 * k), 0, 1, 0xFFFFFFFF}};
        if (k % 3 == 1) testing_support::DrawScreenLines(line, 1);
      });
      windows.push_back(plat::ReadPresentedWindow(w, h));
    }
    win::SetMenu(nullptr, nullptr);
    plat::Shutdown();
    return windows;
  };
  const std::vector<std::vector<uint32_t>> whole = run(false), changed = run(true);
  ASSERT_EQ(whole.size(), changed.size());
  for (size_t k = 0; k < whole.size(); ++k) EXPECT_EQ(whole[k], changed[k]) << "frame " << k;
}

// Below the menu bar the back buffer is squeezed into the rest of the window; a software
// renderer does it on the CPU, which must give the GL's linear filter within a step.
TEST(OverdrawTest, TheSqueezeBelowTheMenuBarIsTheGlFilters) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  const win::MenuTemplateRow rows[] = {{1, win::MenuTemplateRow::kPopup, 0, "&File"},
                                       {2, win::MenuTemplateRow::kItem, 101, "&Quit"}};
  win::SetMenu(nullptr, win::LoadMenuA(rows, 2));
  ASSERT_GT(plat::TopInset(), 0);
  plat::test::KeepPresentedWindow(true);
  eng::BackdropOff(0);
  // Stripes of one to five rows in colours that differ in every channel.
  auto stripes = [] {
    int y = 0;
    for (int i = 0; y < kHeight; ++i) {
      int h = 1 + i % 5;
      FillScreenRect(0, float(y), kWidth, float(y + h), 0xFF000000u | uint32_t(i * 53 % 256) << 16 |
                                                           uint32_t(i * 97 % 256) << 8 | uint32_t(255 - i * 31 % 256));
      y += h;
    }
    FillScreenRect(40, 0, 41, kHeight, 0xFFFFFFFF);  // one column, kept sharp
  };
  auto present = [&](bool cpu) {
    plat::debug::SqueezeOnTheCpu(cpu);
    stripes();
    eng::Sync();
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = plat::ReadPresentedWindow(w, h);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    return pixels;
  };
  std::vector<uint32_t> gl = present(false), cpu = present(true);
  ASSERT_EQ(gl.size(), cpu.size());
  int worst = 0;
  for (size_t i = size_t(plat::TopInset()) * kWidth; i < gl.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8)
      worst = std::max(worst, std::abs(int((gl[i] >> shift) & 0xFF) - int((cpu[i] >> shift) & 0xFF)));
  EXPECT_LE(worst, 1);
  win::SetMenu(nullptr, nullptr);
  plat::Shutdown();
}
