// The 3D renderer on the offscreen driver: textures and lights, reversed-Z depth over a far
// plane of 1e12, ghost blending, effect constants, projection against the drawn pixel, and
// cameras drawing into images and through camera effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_account.h"
#include "platform/engine/images.h"
#include "platform/engine/lights.h"
#include "platform/engine/render.h"
#include "platform/engine/render_objects.h"
#include "platform/engine/render_programs.h"
#include "support/render_frame.h"

using testing_support::Frame;
using testing_support::OpenRenderWindow;
using testing_support::RenderFrame;

namespace {

int Red(uint32_t c) { return int((c >> 16) & 0xFF); }
int Green(uint32_t c) { return int((c >> 8) & 0xFF); }
int Blue(uint32_t c) { return int(c & 0xFF); }

// Colour within a few steps per channel (llvmpipe rounding).
void ExpectColour(uint32_t got, int r, int g, int b, const char* where) {
  EXPECT_NEAR(Red(got), r, 3) << where;
  EXPECT_NEAR(Green(got), g, 3) << where;
  EXPECT_NEAR(Blue(got), b, 3) << where;
}

// An unlit quad of one colour facing the camera (which looks along +z from the origin).
void FlatQuad(int n, float x, float y, float z, float w, float h, uint32_t colour) {
  eng::MakeObjectPlain(n, w, h);
  eng::PositionObject(n, x, y, z);
  eng::SetObjectLight(n, 0);
  eng::ColorObject(n, colour);
}

// Camera 0 at a 90 degree view with a quad filling it, textured with the image; camera 0 alone
// draws the quad (every camera draws a new object).
void ViewFillingQuad(int n, int image) {
  eng::SetCameraFov(0, 90);
  FlatQuad(n, 0, 0, 2, 4, 4, eng::Rgb(255, 255, 255));
  eng::TextureObject(n, image);
  eng::ObjectRecord(n).cameraMask = 1;
}

bool LoadEffectText(int n, const char* text, bool camera = false) {
  auto bytes = reinterpret_cast<const uint8_t*>(text);
  return camera ? eng::LoadCameraEffectFromMemory(bytes, std::strlen(text), n)
                : eng::LoadEffectFromMemory(bytes, std::strlen(text), n);
}

}  // namespace

TEST(SceneRenderTest, TexturedSphereIsLitByTheLightsInRange) {
  ASSERT_TRUE(OpenRenderWindow(160, 120));
  eng::SetAmbientLight(0);
  eng::HideLight(0);
  // Eight texels around the sphere: the front (u = 0.75) has texel 5 on its left and texel
  // 6 on its right as the camera sees it.
  std::shared_ptr<plat::ImageData> tex = plat::CreateImage(40, 8, 1);
  for (int i = 0; i < 8; ++i) tex->pixels[size_t(i)] = 0xFF0000FF;
  tex->pixels[5] = 0xFF00FF00;
  tex->pixels[6] = 0xFFFF0000;
  eng::MakeObjectSphere(20001, 2, 32, 32);
  eng::PositionObject(20001, 0, 0, 5);
  eng::TextureObject(20001, 40);
  eng::SetObjectFilter(20001, 0);
  eng::MakeLight(1);
  eng::SetPointLight(1, 0, 0, -20);  // behind the camera, shining at the front
  eng::SetLightRange(1, 100);
  Frame f = RenderFrame([] {});
  uint32_t left = f.At(76, 60), right = f.At(84, 60);
  EXPECT_GT(Green(left), 200);
  EXPECT_LT(Red(left), 40);
  EXPECT_GT(Red(right), 200);
  EXPECT_LT(Green(right), 40);
  EXPECT_EQ(f.At(2, 2), 0u);  // the backdrop around it
  // Deleting the image number leaves the sphere its texture.
  eng::DeleteImage(40);
  f = RenderFrame([] {});
  EXPECT_GT(Red(f.At(84, 60)), 200);

  // A light from the right lights the right side only; out of range it lights nothing.
  eng::TextureObject(20001, 0);
  eng::SetPointLight(1, 30, 0, 5);
  f = RenderFrame([] {});
  EXPECT_GT(Red(f.At(95, 60)), 150);
  EXPECT_LT(Red(f.At(65, 60)), 10);
  eng::SetLightRange(1, 20);  // the sphere is 29 away at its nearest
  f = RenderFrame([] {});
  EXPECT_LT(Red(f.At(95, 60)), 10);
  // Ambient light and the object's ambience.
  eng::SetAmbientLight(50);
  eng::SetObjectAmbience(20001, eng::Rgb(255, 0, 0));
  f = RenderFrame([] {});
  ExpectColour(f.At(80, 60), 128, 0, 0, "ambient");
  plat::Shutdown();
}

TEST(SceneRenderTest, NearObjectOccludesAFarOneWithTheFarPlaneAt1e12) {
  ASSERT_TRUE(OpenRenderWindow(120, 90));
  eng::SetCameraRange(0, 1, 1e12f);
  // Both creation orders, so the draw order cannot hide a depth fault.
  for (bool nearFirst : {true, false}) {
    int nearObject = nearFirst ? 1 : 2, farObject = nearFirst ? 2 : 1;
    FlatQuad(nearObject, 0, 0, 3, 1, 1, eng::Rgb(255, 0, 0));
    FlatQuad(farObject, 0, 0, 5e11f, 1e12f, 1e12f, eng::Rgb(0, 255, 0));
    // Two quads at 9e11 and 9.0009e11: a relative gap of 1e-4 still sorts.
    FlatQuad(nearObject + 10, 0, 0, 9e11f, 2e12f, 2e12f, eng::Rgb(0, 0, 255));
    FlatQuad(farObject + 10, 0, 0, 9.0009e11f, 2e12f, 2e12f, eng::Rgb(255, 255, 255));
    eng::PositionObject(farObject, 0, 5e11f, 5e11f);  // the green quad covers the upper half
    eng::ScaleObject(farObject, 100, 100, 100);
    Frame f = RenderFrame([] {});
    ExpectColour(f.At(60, 45), 255, 0, 0, "near quad");
    ExpectColour(f.At(60, 5), 0, 255, 0, "far quad");
    ExpectColour(f.At(60, 80), 0, 0, 255, "the nearer of the two far quads");
    for (int n : {1, 2, 11, 12}) eng::DeleteObject(n);
  }
  plat::Shutdown();
}

TEST(SceneRenderTest, GhostedObjectsBlendOverWhatIsBehind) {
  ASSERT_TRUE(OpenRenderWindow(80, 60));
  struct Case {
    int mode;
    int alpha;
    int r, g, b;
  } cases[] = {
      {0, 100, 128, 255, 128},  // one, one
      {1, 100, 128, 191, 128},  // one, one minus source colour
      {2, 50, 128, 191, 128},   // source alpha, one
      {7, 100, 128, 255, 128},  // unknown modes are mode 0
  };
  for (const Case& c : cases) {
    FlatQuad(2, 0, 0, 4, 10, 10, eng::Rgb(128, 128, 128));
    FlatQuad(1, 0, 0, 3, 10, 10, eng::Rgb(0, 128, 0));  // in front, numbered first
    eng::GhostObjectOnMode(1, c.mode);
    eng::SetObjectAlpha(1, float(c.alpha));
    Frame f = RenderFrame([] {});
    ExpectColour(f.At(40, 30), c.r, c.g, c.b, ("ghost mode " + std::to_string(c.mode)).c_str());
  }
  // An alpha-blended object mixes by its alpha, drawn after the opaque ones.
  FlatQuad(1, 0, 0, 3, 10, 10, eng::Rgb(255, 0, 0));
  eng::SetObjectAlpha(1, 50);
  Frame f = RenderFrame([] {});
  ExpectColour(f.At(40, 30), 191, 64, 64, "alpha 50");
  plat::Shutdown();
}

// An alpha-tested object keys out its picture's thin parts by the picture's own cover and
// blends the rest by its alpha: at alpha 60 a texel of cover 0.7 still shows (a plain ring's
// faint bands), one of 0.3 does not. Texels 0.7, 0.3, 0.3, 0.7 across (either way
// round), each looked at near its centre.
TEST(SceneRenderTest, AnAlphaTestedTranslucentObjectKeepsThePartsItsPictureCovers) {
  ASSERT_TRUE(OpenRenderWindow(80, 60));
  std::shared_ptr<plat::ImageData> tex = plat::CreateImage(41, 4, 1);
  const uint32_t thick = 0xB3FFFFFFu, thin = 0x4CFFFFFFu;
  tex->pixels = {thick, thin, thin, thick};
  FlatQuad(2, 0, 0, 4, 10, 10, eng::Rgb(128, 128, 128));
  ViewFillingQuad(1, 41);
  eng::SetObjectTransparency(1, 4);
  eng::SetObjectAlphaInt(1, 60);
  Frame f = RenderFrame([] {});
  const int shown = int(std::lround(0.6 * 179 + (255 - 0.6 * 179) * 128 / 255.0));
  for (int x : {18, 62}) ExpectColour(f.At(x, 30), shown, shown, shown, ("cover 0.7 at x " + std::to_string(x)).c_str());
  for (int x : {36, 44}) ExpectColour(f.At(x, 30), 128, 128, 128, ("cover 0.3 at x " + std::to_string(x)).c_str());
  plat::Shutdown();
}

// The fade is a brightness factor on the lit diffuse and ambient terms only: an emissive,
// unlit star sphere at 10 000 shows its texture, an emissive-white billboard at 5 shows whole,
// and a lit quad at 50 is half as bright.
TEST(SceneRenderTest, FadeScalesOnlyTheLitTerms) {
  ASSERT_TRUE(OpenRenderWindow(80, 60));
  eng::SetAmbientLight(0);
  eng::HideLight(0);
  std::shared_ptr<plat::ImageData> tex = plat::CreateImage(41, 1, 1);
  tex->pixels[0] = 0xFF804020;
  // The star sphere: unlit, emissive in its colour less 65, faded to 10 000.
  FlatQuad(1, 0, 0, 3, 10, 10, eng::Rgb(255, 255, 255));
  eng::TextureObject(1, 41);
  eng::SetObjectEmissive(1, eng::Rgb(190, 55, 0));
  eng::FadeObject(1, 10000);
  ExpectColour(RenderFrame([] {}).At(40, 30), 128, 64, 32, "unlit star sphere");
  // The halo billboard: lit, no ambient, emissive white, faded to 5.
  eng::SetObjectLight(1, 1);
  eng::SetObjectAmbient(1, 0);
  eng::SetObjectEmissive(1, eng::Rgb(255, 255, 255));
  eng::FadeObject(1, 5);
  ExpectColour(RenderFrame([] {}).At(40, 30), 128, 64, 32, "emissive halo");
  // A lit quad in the ambient light alone, faded to half.
  eng::SetObjectEmissive(1, eng::Rgb(0, 0, 0));
  eng::SetObjectAmbient(1, 1);
  eng::TextureObject(1, 0);
  eng::SetAmbientLight(100);
  eng::FadeObject(1, 100);
  ExpectColour(RenderFrame([] {}).At(40, 30), 255, 255, 255, "lit, unfaded");
  eng::FadeObject(1, 50);
  ExpectColour(RenderFrame([] {}).At(40, 30), 128, 128, 128, "lit, faded to half");
  plat::Shutdown();
}

TEST(SceneRenderTest, EffectColourParameterChangesThePixels) {
  ASSERT_TRUE(OpenRenderWindow(80, 60));
  const char* effect =
      "//@effect\n"
      "//@param vec4 colour 1 1 1 1\n"
      "//@technique main\n"
      "//@pass\n"
      "//@fragment\n"
      "uniform vec4 colour;\n"
      "void main() { fx_FragColour = colour * fx_Fade; }\n";
  ASSERT_TRUE(LoadEffectText(71, effect));
  FlatQuad(1, 0, 0, 3, 10, 10, eng::Rgb(0, 0, 255));
  eng::SetObjectEffect(1, 71);
  ExpectColour(RenderFrame([] {}).At(40, 30), 255, 255, 255, "default");
  eng::SetVector4(23, 1, 0, 0, 1);
  eng::SetEffectConstantVector(71, "colour", 23);
  ExpectColour(RenderFrame([] {}).At(40, 30), 255, 0, 0, "set to red");
  eng::FadeObject(1, 50);  // fx_Fade is the fade as a factor
  ExpectColour(RenderFrame([] {}).At(40, 30), 128, 0, 0, "faded");
  // Unknown names and missing effects change nothing and record nothing.
  eng::ClearErrorNumber();
  eng::SetEffectConstantFloat(71, "outerRadius_moon7", 3);
  eng::SetEffectConstantVector(72, "colour", 23);
  EXPECT_EQ(eng::ErrorNumber(), 0);
  ExpectColour(RenderFrame([] {}).At(40, 30), 128, 0, 0, "unchanged");
  // An effect that does not compile leaves the number empty; the object falls back to the
  // built-in shader, as it does when its effect is deleted.
  eng::ClearErrorNumber();
  EXPECT_FALSE(LoadEffectText(71, "//@effect\n//@fragment\nvoid main() { fx_FragColour = nonsense; }\n"));
  EXPECT_EQ(eng::EffectExists(71), 0);
  EXPECT_EQ(eng::ErrorNumber(), 7105);
  eng::FadeObject(1, 100);
  ExpectColour(RenderFrame([] {}).At(40, 30), 0, 0, 255, "built-in");
  EXPECT_EQ(eng::StatisticValue(eng::kStatisticPixelShaderVersion), 3.0f);
  plat::Shutdown();
}

// An effect declaring its light's sides: a sphere lit across its terminator is drawn in three
// parts, the triangles wholly on one side without the other side's term, and its pixels are
// those of the effect as written. Lit along each axis (a side wrongly told paints its pixels
// black), or by a light of no direction (drawn whole). A //@sides without two distinct
// defines, or a second one, is refused.
TEST(SceneRenderTest, SidesOfTheTerminatorDrawTheSamePixelsApart) {
  ASSERT_TRUE(OpenRenderWindow(120, 90));
  const char* effect =
      "//@effect\n"
      "//@param vec4 light 0 0 0 0\n"
      "//@sides light LIT DARK\n"
      "//@technique main\n"
      "//@pass\n"
      "//@common\n"
      "uniform vec4 light;\n"
      "//@fragment\n"
      "in vec3 fx_WorldNormal;\n"
      "void main() {\n"
      "  float facing = dot(normalize(fx_WorldNormal), -light.xyz);\n"
      "  fx_FragColour = vec4(0.0, 0.2, 0.0, 1.0);\n"
      "#ifdef LIT\n"
      "  if (facing > 0.0) fx_FragColour.r = 0.3 + 0.7 * facing;\n"
      "#endif\n"
      "#ifdef DARK\n"
      "  if (facing < 0.0) fx_FragColour.b = 0.3 - 0.7 * facing;\n"
      "#endif\n"
      "}\n";
  ASSERT_TRUE(LoadEffectText(71, effect));
  eng::MakeObjectSphere(1, 2, 24, 32);
  eng::PositionObject(1, 0, 0, 3);
  eng::RotateObject(1, 20, 35, 0);
  eng::SetObjectEffect(1, 71);
  const struct {
    const char* light;
    float x, y, z;
    int splits;
  } kLights[] = {{"from +x", -1, 0, 0, 1}, {"from below, behind", 0, 0.8f, 0.6f, 1}, {"from the camera", 0, 0, 1, 1},
                 {"none", 0, 0, 0, 0}};
  for (const auto& l : kLights) {
    SCOPED_TRACE(l.light);
    eng::SetVector4(23, l.x, l.y, l.z, 0);
    eng::SetEffectConstantVector(71, "light", 23);
    plat::debug::SwitchEffectTerms(false);
    const Frame written = RenderFrame([] {});
    plat::debug::SwitchEffectTerms(true);
    const Frame apart = RenderFrame([] {});
    EXPECT_EQ(plat::render::LastObjectPass().sideSplits, l.splits);
    int differing = 0, lit = 0, dark = 0;
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 120; ++x) {
        differing += written.At(x, y) != apart.At(x, y);
        lit += Red(apart.At(x, y)) > 60;
        dark += Blue(apart.At(x, y)) > 60;
      }
    EXPECT_EQ(differing, 0);
    if (l.splits) EXPECT_GT(lit + dark, 1500);
  }
  plat::Shutdown();

  for (const std::string& bad : {std::string("//@effect\n//@sides light LIT\n"), std::string("//@effect\n//@sides light A A\n"),
                                 std::string("//@effect\n//@sides light A B-C\n"),
                                 std::string("//@effect\n//@sides light A B\n//@sides light C D\n")}) {
    plat::EffectSource source;
    std::string reason;
    EXPECT_FALSE(plat::ParseEffect(bad, source, reason)) << bad;
    EXPECT_NE(reason.find("//@sides"), std::string::npos) << reason;
  }
}

// A switch's define is set while its constant's element is 0 (the default here), so that its
// term is compiled in; any other value leaves it out; with switching off every define is set.
// A switch that does not name a define, an element past 15 or a seventeenth switch is refused.
TEST(SceneRenderTest, SwitchedTermsAreCompiledInWhileTheirElementIsZero) {
  ASSERT_TRUE(OpenRenderWindow(80, 60));
  const char* effect =
      "//@effect\n"
      "//@param vec4 gate 0 0 0 0\n"
      "//@switch WITH_RED gate 2\n"
      "//@technique main\n"
      "//@pass\n"
      "//@fragment\n"
      "void main() {\n"
      "  fx_FragColour = vec4(0.0, 0.0, 1.0, 1.0);\n"
      "#ifdef WITH_RED\n"
      "  fx_FragColour.r = 1.0;\n"
      "#endif\n"
      "}\n";
  ASSERT_TRUE(LoadEffectText(71, effect));
  FlatQuad(1, 0, 0, 3, 10, 10, eng::Rgb(0, 255, 0));
  eng::SetObjectEffect(1, 71);
  ExpectColour(RenderFrame([] {}).At(40, 30), 255, 0, 255, "the default 0");
  eng::SetVector4(23, 0, 0, 0.5f, 0);
  eng::SetEffectConstantVector(71, "gate", 23);
  ExpectColour(RenderFrame([] {}).At(40, 30), 0, 0, 255, "element 2 not 0");
  plat::debug::SwitchEffectTerms(false);
  ExpectColour(RenderFrame([] {}).At(40, 30), 255, 0, 255, "switching off");
  plat::debug::SwitchEffectTerms(true);
  eng::SetVector4(23, 7, 7, 0, 7);
  eng::SetEffectConstantVector(71, "gate", 23);
  ExpectColour(RenderFrame([] {}).At(40, 30), 255, 0, 255, "element 2 at 0 again");
  plat::Shutdown();

  std::string many = "//@effect\n";
  for (int i = 0; i < 17; ++i) many += "//@switch S" + std::to_string(i) + " gate 0\n";
  for (const std::string& bad : {std::string("//@effect\n//@switch gate 0\n"), std::string("//@effect\n//@switch A-B gate 0\n"),
                                 std::string("//@effect\n//@switch A gate 16\n"), many}) {
    plat::EffectSource source;
    std::string reason;
    EXPECT_FALSE(plat::ParseEffect(bad, source, reason)) << bad;
    EXPECT_NE(reason.find("//@switch"), std::string::npos) << reason;
  }
  plat::EffectSource source;
  std::string reason;
  ASSERT_TRUE(plat::ParseEffect("//@effect\n//@param mat4 gate\n//@switch A_1 gate 15\n//@technique main\n//@pass\n//@fragment\nvoid main() {}\n", source, reason)) << reason;
  ASSERT_EQ(source.switches.size(), 1u);
  EXPECT_EQ(source.switches[0].define, "A_1");
  EXPECT_EQ(source.switches[0].constant, "gate");
  EXPECT_EQ(source.switches[0].element, 15);
}

// Numbers loaded from one effect file share its compiled programs, each with its own values.
TEST(SceneRenderTest, EffectsOfOneFileShareTheirProgramsAndKeepTheirOwnConstants) {
  ASSERT_TRUE(OpenRenderWindow(80, 60));
  const char* effect =
      "//@effect\n//@param vec4 colour 1 1 1 1\n//@technique main\n//@pass\n//@fragment\n"
      "uniform vec4 colour;\nvoid main() { fx_FragColour = colour; }\n";
  ASSERT_TRUE(LoadEffectText(4600, effect));
  ASSERT_TRUE(LoadEffectText(4599, effect));
  ASSERT_TRUE(plat::Effect(4600)->gpu);
  EXPECT_EQ(plat::Effect(4600)->gpu, plat::Effect(4599)->gpu);
  FlatQuad(1, -1, 0, 3, 2, 10, eng::Rgb(255, 255, 255));
  FlatQuad(2, 1, 0, 3, 2, 10, eng::Rgb(255, 255, 255));
  eng::SetObjectEffect(1, 4600);
  eng::SetObjectEffect(2, 4599);
  eng::SetVector4(23, 1, 0, 0, 1);
  eng::SetEffectConstantVector(4600, "colour", 23);
  eng::SetVector4(23, 0, 0, 1, 1);
  eng::SetEffectConstantVector(4599, "colour", 23);
  Frame f = RenderFrame([] {});
  ExpectColour(f.At(20, 30), 255, 0, 0, "first number");
  ExpectColour(f.At(60, 30), 0, 0, 255, "second number");
  // Another text compiles on its own; deleting one number leaves the other drawing.
  ASSERT_TRUE(LoadEffectText(4598, "//@effect\n//@technique main\n//@pass\n//@fragment\n"
                                   "void main() { fx_FragColour = vec4(0.0, 1.0, 0.0, 1.0); }\n"));
  EXPECT_NE(plat::Effect(4598)->gpu, plat::Effect(4600)->gpu);
  eng::DeleteEffect(4600);
  ExpectColour(RenderFrame([] {}).At(60, 30), 0, 0, 255, "the other still draws");
  plat::Shutdown();
}

TEST(SceneRenderTest, ProjectedPointMatchesThePixelWhereItIsDrawn) {
  ASSERT_TRUE(OpenRenderWindow(200, 150));
  eng::PositionCameraCur(1, 2, -3);
  eng::RotateCameraCur(10, 20, 0);
  eng::SetCameraFovCur(50);
  eng::SetCameraAspectCur(200.0f / 131.0f);  // the menu bar's aspect: not the buffer's own
  const float px = 3, py = 0.5f, pz = 12;
  eng::MakeObjectSphere(5, 0.2f, 8, 8);
  eng::PositionObject(5, px, py, pz);
  eng::SetObjectLight(5, 0);
  Frame f = RenderFrame([] {});
  int left, top, right, bottom;
  ASSERT_TRUE(f.Ink(left, top, right, bottom));
  double cx = (left + right + 1) / 2.0, cy = (top + bottom + 1) / 2.0;
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::SetVector3(12, px, py, pz);
  eng::ProjectVector3(11, 12, 3, 4, 5);
  EXPECT_NEAR(eng::GetXVector3(11), cx, 1.0);
  EXPECT_NEAR(eng::GetYVector3(11), cy, 1.0);
  EXPECT_NEAR(eng::ObjectScreenX(5), cx, 1.5);
  EXPECT_NEAR(eng::ObjectScreenY(5), cy, 1.5);
  plat::Shutdown();
}

TEST(SceneRenderTest, CameraDrawsIntoAnImageKeepingItsTopRowFirst) {
  ASSERT_TRUE(OpenRenderWindow(64, 64));
  eng::MakeCamera(1);
  eng::SetCameraToImage(1, 500, 32, 32);
  eng::ColorBackdropCam(1, eng::Rgb(0, 0, 255));
  // Seen by camera 1 only: red across the top of its view.
  FlatQuad(10, 0, 3, 5, 40, 4, eng::Rgb(255, 0, 0));
  eng::ObjectRecord(10).cameraMask = 2;
  // Seen by camera 0 only: a quad filling its view, textured with the image.
  ViewFillingQuad(11, 500);
  eng::SetSyncMask(3);
  Frame f = RenderFrame([] {});
  ExpectColour(f.At(32, 3), 255, 0, 0, "top");
  ExpectColour(f.At(32, 60), 0, 0, 255, "bottom");
  // Only the image camera in the mask: nothing is presented.
  int64_t presented = plat::PresentedFrames();
  eng::SetSyncMask(2);
  eng::Sync();
  EXPECT_EQ(plat::PresentedFrames(), presented);
  plat::Shutdown();
}

TEST(SceneRenderTest, CameraEffectPostProcessesIntoItsOutputImage) {
  ASSERT_TRUE(OpenRenderWindow(64, 64));
  const char* invert =
      "//@effect\n"
      "//@param float strength 1\n"
      "//@target half scale=0.5\n"
      "//@technique main\n"
      "//@pass target=half\n"
      "//@fragment\n"
      "in vec2 fx_TexCoord0;\n"
      "void main() { fx_FragColour = texture(fx_Scene, fx_TexCoord0); }\n"
      "//@pass target=output\n"
      "//@fragment\n"
      "in vec2 fx_TexCoord0;\n"
      "uniform float strength;\n"
      "void main() { fx_FragColour = vec4(vec3(strength) - texture(fx_Target_half, fx_TexCoord0).rgb, 1.0); }\n";
  ASSERT_TRUE(LoadEffectText(61999, invert, true));
  eng::MakeCamera(8);
  eng::ColorBackdropCam(8, eng::Rgb(0, 0, 255));
  eng::SetCameraEffect(8, 61999, 899900);
  EXPECT_EQ(eng::ImageWidth(899900), 64);
  FlatQuad(10, 0, 3, 5, 40, 4, eng::Rgb(255, 0, 0));
  eng::ObjectRecord(10).cameraMask = 256;
  ViewFillingQuad(11, 899900);
  eng::SetSyncMask(1 | 256);
  Frame f = RenderFrame([] {});
  ExpectColour(f.At(32, 3), 0, 255, 255, "inverted red");
  ExpectColour(f.At(32, 60), 255, 255, 0, "inverted blue");
  eng::SetEffectConstantFloat(61999, "strength", 0.5f);
  f = RenderFrame([] {});
  ExpectColour(f.At(32, 60), 128, 128, 0, "half strength");
  eng::DeleteCameraEffect(61999);
  EXPECT_EQ(plat::Camera(8)->cameraEffect, 0);
  plat::Shutdown();
}

// Camera 8 through camera effect 61999 into image 899900, seeing as camera 0 does: a band of
// `top` across the top drawn by both cameras, a small green square that camera 8 will not see,
// a square of `alone` at the bottom left that camera 8 alone draws, and the picture quad 11
// filling camera 0's view, kept to camera 0 (named to the camera with `overScreen`).
namespace {

void LoneCameraScene(uint32_t top, uint32_t alone, bool overScreen) {
  eng::MakeCamera(8);
  eng::ColorBackdropCam(8, eng::Rgb(0, 0, 0));
  eng::SetCameraEffect(8, 61999, 899900);
  eng::SetCameraFov(8, 90);
  FlatQuad(10, 0, 3, 5, 40, 4, top);
  FlatQuad(12, 0, -1, 4, 1, 1, eng::Rgb(0, 255, 0));
  FlatQuad(13, -3, -3, 5, 2, 2, alone);
  for (int n : {10, 12}) eng::ObjectRecord(n).cameraMask = 1 | 256;
  eng::ObjectRecord(13).cameraMask = 256;
  ViewFillingQuad(11, 899900);
  eng::DisableObjectZWrite(11);
  eng::DisableObjectZRead(11);
  if (overScreen) eng::ShowCameraEffectOverScreen(8, 11);
}

// A frame whose step renders camera 8 alone while the picture quad and the green square hide.
Frame LoneCameraFrame() {
  return RenderFrame([] {
    eng::HideObject(11);
    eng::HideObject(12);
    eng::RenderCameraWithEffect(8);
    eng::ShowObject(11);
    eng::ShowObject(12);
  });
}

}  // namespace

// Camera 8 sees as camera 0 does: by default camera 0 draws camera 8's scene into the back
// buffer and the effect runs on that (drawn once); with that off camera 8 renders it itself.
// With the picture quad named as laying the output over the whole view, the picture is
// copied in the quad's place. All give the same frame.
TEST(SceneRenderTest, ACameraRenderedAloneLaysItsPictureUnderWhatItDidNotDraw) {
  const struct {
    bool defer, overScreen;
    const char* name;
  } ways[] = {{true, true, "drawn by camera 0, copied in the quad's place"},
              {true, false, "drawn by camera 0"},
              {false, true, "drawn by camera 8"}};
  for (const auto& way : ways) {
    const bool defer = way.defer;
    SCOPED_TRACE(way.name);
    ASSERT_TRUE(OpenRenderWindow(64, 64));
    plat::debug::DeferScreenLikeCameras(defer);
    const char* invert =
        "//@effect\n//@technique main\n//@pass target=output\n//@fragment\nin vec2 fx_TexCoord0;\n"
        "void main() { fx_FragColour = vec4(vec3(1.0) - texture(fx_Scene, fx_TexCoord0).rgb, 1.0); }\n";
    ASSERT_TRUE(LoadEffectText(61999, invert, true));
    LoneCameraScene(eng::Rgb(255, 0, 0), eng::Rgb(0, 0, 255), way.overScreen);
    const uint32_t mask = eng::SyncMask();
    static int rendered = 0;
    plat::debug::SetAloneRenderProbe([](int camera) { rendered = camera; });
    plat::debug::AccountNextFrame();
    Frame f = LoneCameraFrame();
    plat::debug::SetAloneRenderProbe(nullptr);
    EXPECT_EQ(rendered, 8);
    EXPECT_EQ(eng::SyncMask(), mask) << "the mask is put back";
    // The back buffer copied into the effect, and with the quad named its picture copied back.
    if (defer) {
      EXPECT_EQ(plat::debug::LastFrameAccount()[plat::account::Pass::ImageCopy].pixels,
                (way.overScreen ? 2 : 1) * 64 * 64);
    }
    ExpectColour(f.At(32, 3), 0, 255, 255, "camera 8's inverted red, not camera 0's red over it");
    ExpectColour(f.At(32, 56), 255, 255, 255, "camera 8's inverted black");
    ExpectColour(f.At(32, 40), 0, 255, 0, "what camera 8 did not draw lies over its picture");
    ExpectColour(f.At(12, 52), 255, 255, 0, "what camera 8 alone drew, inverted");
    // Without a lone render this frame the picture quad is an ordinary object again (the
    // others hidden: its place among the opaque draws is not fixed).
    for (int n : {10, 12, 13}) eng::HideObject(n);
    f = RenderFrame([] {});
    ExpectColour(f.At(32, 3), 0, 255, 255, "the picture of the last render");
    ExpectColour(f.At(12, 52), 255, 255, 0, "the picture of the last render");
    plat::debug::DeferScreenLikeCameras(true);
    plat::Shutdown();
  }
}

// A camera effect whose last pass lies over the scene: a glow of what is brighter than half,
// taken at quarter size, added and scaled by a gain read from a 1 x 1 target. Laid in the
// quad's place it is drawn into the frame itself, at gain 1 only over the tiles the glow
// reaches; each way gives the frame camera 8's own render gives, and nothing is copied.
TEST(SceneRenderTest, ACameraEffectsPassOverTheSceneAddsItsGlowAndGainInPlace) {
  const struct {
    bool defer, overScreen;
    const char* name;
  } ways[] = {{false, true, "drawn by camera 8"},
              {true, true, "drawn by camera 0, laid in the quad's place"},
              {true, false, "drawn by camera 0, laid by the quad"}};
  for (const int gain : {0, 128}) {  // 1 - gain / 255 is the pass's colour
    Frame reference;
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(way.name) + ", gain " + std::to_string(gain));
      ASSERT_TRUE(OpenRenderWindow(64, 64));
      plat::debug::DeferScreenLikeCameras(way.defer);
      const std::string effect =
          "//@effect\n//@target small scale=0.25\n//@target gain scale=0.0001\n//@technique main\n"
          "//@pass target=small\n//@fragment\nin vec2 fx_TexCoord0;\n"
          "void main() { fx_FragColour = vec4(max(texture(fx_Scene, fx_TexCoord0).rgb - vec3(0.5), vec3(0.0)), 1.0); }\n"
          "//@pass target=gain\n//@fragment\nvoid main() { fx_FragColour = vec4(" +
          std::to_string(gain) +
          ".0 / 255.0, 0.0, 0.0, 1.0); }\n"
          "//@pass target=output over=scene blend=constant,constant colour=gain lit=small\n//@fragment\n"
          "in vec2 fx_TexCoord0;\n"
          "void main() { fx_FragColour = vec4(texture(fx_Target_small, fx_TexCoord0).rgb, 1.0); }\n";
      ASSERT_TRUE(LoadEffectText(61999, effect.c_str(), true));
      // The grey across the top glows; the dim square is camera 8's alone.
      LoneCameraScene(eng::Rgb(200, 200, 200), eng::Rgb(0, 0, 100), way.overScreen);
      LoneCameraFrame();
      plat::debug::AccountNextFrame();
      const Frame f = LoneCameraFrame();
      const plat::account::FrameAccount& account = plat::debug::LastFrameAccount();
      if (way.defer && way.overScreen) {
        EXPECT_EQ(account[plat::account::Pass::ImageCopy].pixels, 0) << "nothing copied";
        if (gain == 0) {
          EXPECT_LT(account[plat::account::Pass::Effect].pixels, 64 * 64) << "the glow's tiles alone";
        }
      }
      const double e = 1.0 - gain / 255.0;
      const int grey = int(std::lround(std::min(255.0, (200 + (200 - 127.5)) * e)));
      ExpectColour(f.At(32, 3), grey, grey, grey, "the grey with its glow, at the gain");
      ExpectColour(f.At(32, 40), 0, 255, 0, "what camera 8 did not draw lies over its picture");
      ExpectColour(f.At(12, 52), 0, 0, int(std::lround(100 * e)), "what camera 8 alone drew");
      ExpectColour(f.At(32, 60), 0, 0, 0, "far from the glow the view stays black");
      if (!way.defer) {
        reference = f;
      } else {
        int off = 0;
        for (int y = 0; y < 64; ++y)
          for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 24; c += 8)
              if (std::abs(int((f.At(x, y) >> c) & 0xFF) - int((reference.At(x, y) >> c) & 0xFF)) > 1) ++off;
        EXPECT_EQ(off, 0) << "the frame of camera 8's own render";
      }
      plat::debug::DeferScreenLikeCameras(true);
      plat::Shutdown();
    }
  }
}

// A plane laying its image one texel a pixel by source alpha over a grey view, drawn only
// over the image's filled tiles: the frame is the one the whole plane gives, an opaque black
// texel alone in its tile included; a texel written later shows; an empty image draws nothing.
TEST(SceneRenderTest, APlaneOverItsImagesFilledTilesGivesTheFrameOfTheWholePlane) {
  ASSERT_TRUE(OpenRenderWindow(64, 48));
  eng::SetCameraFov(0, 90);
  FlatQuad(1, 0, 0, 5, 20, 20, eng::Rgb(90, 120, 150));
  const char* lay =
      "//@effect\n//@stage 0 clamp linear\n//@technique quad\n"
      "//@pass blend=srcalpha,invsrcalpha depthwrite=0 depthtest=0 cull=none\n"
      "//@vertex\nout vec2 uv;\nvoid main() { gl_Position = vec4(fx_Position.xy, 0.0, 1.0); uv = fx_Uv0; }\n"
      "//@fragment\nin vec2 uv;\nvoid main() { fx_FragColour = texture(fx_Stage0, uv); }\n";
  ASSERT_TRUE(LoadEffectText(5, lay));
  plat::CreateImage(7, 64, 48);
  eng::ImageSurfaceView surface = eng::ImageSurface(7);
  auto put = [&](int x, int y, uint32_t argb) { std::memcpy(surface.bytes + surface.pitch * y + 4 * x, &argb, 4); };
  for (int y = 0; y < 48; ++y) std::memset(surface.bytes + surface.pitch * y, 0, 64 * 4);  // transparent
  eng::MakeObjectPlain(2, 2, 2);
  eng::TextureObjectStage(2, 0, 7);
  eng::SetObjectFilter(2, 0);
  eng::SetObjectEffect(2, 5);
  eng::DisableObjectZRead(2);
  eng::SetObjectRadius(2, 0);
  auto frame = [](bool overTiles) {
    eng::SetObjectOverLitTiles(2, overTiles);
    return RenderFrame([] {});
  };
  auto expectSame = [&](const char* what) {
    SCOPED_TRACE(what);
    const Frame whole = frame(false), tiles = frame(true);
    int off = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) off += (whole.pixels[i] & 0xFFFFFF) != (tiles.pixels[i] & 0xFFFFFF);
    EXPECT_EQ(off, 0);
    return tiles;
  };
  frame(false);
  const int drawsWhole = plat::render::LastObjectPass().drawCalls;
  frame(true);
  EXPECT_EQ(plat::render::LastObjectPass().drawCalls, drawsWhole - 1) << "an empty image draws nothing";
  put(3, 3, 0xFFFF0000u);
  put(41, 20, 0xFF000000u);  // opaque black: not lit, yet it covers the grey
  put(20, 41, 0x80FFFFFFu);
  Frame f = expectSame("three texels");
  int red = 0, black = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      red += f.At(x, y) == 0xFF0000u;
      black += f.At(x, y) == 0u;
    }
  EXPECT_EQ(red, 1);
  EXPECT_EQ(black, 1);
  put(60, 44, 0xFF00FF00u);
  f = expectSame("a texel written later");
  int green = 0;
  for (uint32_t p : f.pixels) green += (p & 0xFFFFFF) == 0x00FF00u;
  EXPECT_EQ(green, 1);
  plat::Shutdown();
}

// An opaque object drawn without the depth test lies over what was drawn before it, so the
// grouping of opaque draws by mesh must not move it: where its mesh lies in memory (here in
// the place a deleted object's mesh left, before the other's) changes nothing in the frame.
TEST(SceneRenderTest, AnObjectWithoutTheDepthTestKeepsItsPlaceWhereverItsMeshLies) {
  uint32_t centre[2] = {};
  for (int hole = 0; hole < 2; ++hole) {
    ASSERT_TRUE(OpenRenderWindow(32, 32));
    if (hole) FlatQuad(3, 0, 0, 5, 20, 20, eng::Rgb(0, 0, 255));
    FlatQuad(1, 0, 0, 5, 20, 20, eng::Rgb(90, 120, 150));
    if (hole) eng::DeleteObject(3);
    FlatQuad(2, 0, 0, 8, 20, 20, eng::Rgb(255, 0, 0));  // behind the grey one, not depth-tested
    eng::DisableObjectZRead(2);
    centre[hole] = RenderFrame([] {}).At(16, 16) & 0xFFFFFF;
    plat::Shutdown();
  }
  EXPECT_EQ(centre[1], centre[0]) << "its mesh made where a deleted one was";
}

TEST(SceneRenderTest, HiddenLimbsCulledObjectsAndVertexEditsFollowTheModel) {
  ASSERT_TRUE(OpenRenderWindow(80, 60));
  FlatQuad(1, 0, 0, 3, 10, 10, eng::Rgb(255, 0, 0));
  ExpectColour(RenderFrame([] {}).At(40, 30), 255, 0, 0, "shown");
  eng::HideLimb(1, 0);
  EXPECT_EQ(RenderFrame([] {}).At(40, 30), 0u);
  eng::ShowLimb(1, 0);
  eng::ExcludeObject(1);
  EXPECT_EQ(RenderFrame([] {}).At(40, 30), 0u);
  eng::IncludeObject(1);
  // An instance moved aside shows the master's edited mesh next frame.
  eng::InstanceObject(2, 1);
  eng::PositionObject(1, 0, 0, -20);  // behind the camera: culled
  eng::PositionObject(2, 0, 0, 3);
  RenderFrame([] {});
  EXPECT_GE(plat::render::LastObjectPass().culled, 1);
  eng::LockVertexDataForLimb(1, 0);
  for (int v = 0; v < 4; ++v)
    eng::SetVertexDataPosition(v, eng::GetVertexDataPositionX(v) - 5, eng::GetVertexDataPositionY(v), 0);
  eng::UnlockVertexData();
  Frame f = RenderFrame([] {});
  EXPECT_EQ(f.At(70, 30), 0u);  // the right edge moved left by 5 units
  ExpectColour(f.At(5, 30), 255, 0, 0, "left");
  plat::Shutdown();
}

TEST(SceneRenderTest, InstancesWithOneStateDrawTogetherEachInItsPlace) {
  ASSERT_TRUE(OpenRenderWindow(120, 60));
  FlatQuad(20001, 0, 0, 0, 1, 1, eng::Rgb(255, 255, 255));
  eng::HideObject(20001);
  const float xs[] = {-2.5f, 0, 2.5f};
  for (int k = 0; k < 3; ++k) {
    eng::InstanceObject(100 + k, 20001);
    eng::ShowObject(100 + k);
    eng::PositionObject(100 + k, xs[k], 0, 5);
  }
  Frame f = RenderFrame([] {});
  EXPECT_EQ(plat::render::LastObjectPass().drawCalls, 1);
  EXPECT_EQ(plat::render::LastObjectPass().drawnLimbs, 3);
  // Ten pixels a unit at z = 5 in this view: the quads are centred at 35, 60 and 85.
  for (int x : {35, 60, 85}) ExpectColour(f.At(x, 30), 255, 255, 255, "instance");
  EXPECT_EQ(f.At(47, 30), 0u);
  EXPECT_EQ(f.At(73, 30), 0u);
  // An instance of its own colour is drawn on its own.
  eng::ColorObject(102, eng::Rgb(255, 0, 0));
  f = RenderFrame([] {});
  EXPECT_EQ(plat::render::LastObjectPass().drawCalls, 2);
  ExpectColour(f.At(85, 30), 255, 0, 0, "recoloured");
  ExpectColour(f.At(35, 30), 255, 255, 255, "still white");
  plat::Shutdown();
}

TEST(SceneRenderTest, SurfaceWritesReachTheTextureAtTheNextSync) {
  ASSERT_TRUE(OpenRenderWindow(64, 64));
  plat::CreateImage(1, 4, 4);
  eng::ImageSurfaceView surface = eng::ImageSurface(1);
  ViewFillingQuad(11, 1);
  eng::SetObjectFilter(11, 0);
  struct Write {
    int x, y;
    uint8_t b, g, r;
    int px, py;  // where texel (x, y) lands on the screen
  } writes[] = {{0, 0, 0, 0, 255, 8, 8}, {3, 3, 255, 0, 0, 56, 56}, {0, 0, 0, 255, 0, 8, 8}};
  for (const Write& w : writes) {
    uint8_t* p = surface.bytes + surface.pitch * w.y + 4 * w.x;
    p[0] = w.b;
    p[1] = w.g;
    p[2] = w.r;
    Frame f = RenderFrame([] {});
    ExpectColour(f.At(w.px, w.py), w.r, w.g, w.b, "written texel");
  }
  ExpectColour(RenderFrame([] {}).At(56, 56), 0, 0, 255, "earlier write kept");
  ExpectColour(RenderFrame([] {}).At(30, 30), 0, 0, 0, "untouched texel");
  plat::Shutdown();
}

// A body far below a pixel whose sphere reaches no pixel centre is left out of the object
// pass, one a few pixels across draws only its triangles over pixel centres, and the picture
// stays what drawing them whole gives: small spheres stepped across the view in tenths of a
// pixel, some between the centres and some over one, then spheres 2 to 14 pixels across, each
// frame the same with the cull on and off; near the camera nothing is left out.
TEST(SceneRenderTest, BodiesBetweenPixelCentresAreLeftOutWithThePictureUnchanged) {
  ASSERT_TRUE(OpenRenderWindow(64, 48));
  for (int n = 1; n <= 12; ++n) {
    eng::MakeObjectSphere(n, 0.02f, 24, 24);  // about a quarter of a pixel across at z = 10
    eng::SetObjectLight(n, 0);
    eng::ColorObject(n, eng::Rgb(255, 255, 255));
  }
  int left = 0, drawn = 0;
  for (int step = 0; step < 10; ++step) {
    for (int n = 1; n <= 12; ++n)
      eng::PositionObject(n, -2.5f + 0.37f * float(n) + 0.0141f * float(step), 0.013f * float(step) - 0.3f + 0.05f * float(n), 10);
    plat::debug::CullBetweenPixelCentres(false);
    Frame all = RenderFrame([] {});
    ASSERT_EQ(plat::render::LastObjectPass().betweenCentres, 0);
    plat::debug::CullBetweenPixelCentres(true);
    Frame culled = RenderFrame([] {});
    left += plat::render::LastObjectPass().betweenCentres;
    drawn += plat::render::LastObjectPass().drawnLimbs;
    ASSERT_EQ(all.pixels, culled.pixels) << "step " << step;
  }
  EXPECT_GT(left, 0) << "some spheres lie between the centres";
  EXPECT_GT(drawn, 0) << "some cover one";
  // A few pixels across, lit and behind one another, they take only their triangles over
  // pixel centres: the same picture again.
  eng::MakeLight(1);
  eng::SetPointLight(1, -4, 3, 0);
  int subsets = 0;
  for (int step = 0; step < 6; ++step) {
    for (int n = 1; n <= 12; ++n) {
      eng::SetObjectLight(n, 1);
      const float percent = 100.0f * float(20 + 12 * n + step);
      eng::ScaleObject(n, percent, percent, percent);
      eng::PositionObject(n, -1.9f + 0.31f * float(n) + 0.0173f * float(step), 0.05f * float(n % 5) - 0.1f + 0.011f * float(step),
                          10.0f + 0.3f * float(n % 3));
    }
    plat::debug::CullBetweenPixelCentres(false);
    Frame all = RenderFrame([] {});
    plat::debug::CullBetweenPixelCentres(true);
    Frame culled = RenderFrame([] {});
    ASSERT_EQ(all.pixels, culled.pixels) << "few pixels, step " << step;
    subsets += plat::render::LastObjectPass().overCentres;
    int lit = 0;
    for (uint32_t p : culled.pixels) lit += (p & 0xFFFFFF) != 0;
    ASSERT_GT(lit, 40) << "step " << step;
  }
  EXPECT_GT(subsets, 0);
  eng::DeleteLight(1);
  // Reaching the camera's plane, no bound holds: drawn.
  eng::ScaleObject(1, 100, 100, 100);
  eng::PositionObject(1, 0, 0, 0.005f);
  for (int n = 2; n <= 12; ++n) eng::HideObject(n);
  RenderFrame([] {});
  EXPECT_EQ(plat::render::LastObjectPass().betweenCentres, 0);
  plat::Shutdown();
}

// A shell round the camera that lies wholly beyond the far plane (the sky's far layers) keeps
// nothing between the view's planes once clipped: it is left out with the picture unchanged.
// A shell that reaches inside the far plane is drawn, seen from inside and at a slant.
TEST(SceneRenderTest, ShellsRoundTheCameraBeyondTheFarPlaneAreLeftOutWithThePictureUnchanged) {
  ASSERT_TRUE(OpenRenderWindow(64, 48));
  eng::SetCameraRange(0, 1, 100);
  struct Shell {
    float diameter, x, y, z;
    bool leftOut;
  } shells[] = {{1000, 30, -20, 40, true}, {600, -5, 10, -60, true}, {150, 0, 0, 10, false}, {230, 40, 0, -20, false}};
  for (int n = 1; n <= 4; ++n) {
    eng::MakeObjectSphere(n, shells[n - 1].diameter, 16, 16);
    eng::SetObjectLight(n, 0);
    eng::SetObjectCull(n, 0);
    eng::GhostObjectOn(n);
    eng::ColorObject(n, eng::Rgb(40 * n, 100, 255 - 40 * n));
    eng::HideObject(n);
  }
  for (int n = 1; n <= 4; ++n) {
    const Shell& s = shells[n - 1];
    eng::ShowObject(n);
    for (int turn = 0; turn < 3; ++turn) {
      eng::PositionObject(n, s.x + 3.7f * float(turn), s.y - 2.1f * float(turn), s.z);
      eng::RotateCamera(0, 11.0f * float(turn), 29.0f * float(turn), 0);
      plat::debug::CullBetweenPixelCentres(false);
      Frame all = RenderFrame([] {});
      plat::debug::CullBetweenPixelCentres(true);
      Frame culled = RenderFrame([] {});
      ASSERT_EQ(all.pixels, culled.pixels) << "shell " << n << " turn " << turn;
      EXPECT_EQ(plat::render::LastObjectPass().drawnLimbs, s.leftOut ? 0 : 1) << "shell " << n << " turn " << turn;
      int lit = 0;
      for (uint32_t p : culled.pixels) lit += (p & 0xFFFFFF) != 0;
      if (s.leftOut) EXPECT_EQ(lit, 0) << "shell " << n;
      else
        EXPECT_GT(lit, 100) << "shell " << n;
    }
    eng::HideObject(n);
  }
  plat::Shutdown();
}

// The built-in shader's programs for the common cases draw what its general program draws,
// to the bit: spheres lit by one point light (with a highlight, out of range, behind another),
// by a point light and a spot light together, unlit, and with an alpha test and a second
// stage.
TEST(SceneRenderTest, TheBuiltInShadersCommonCaseProgramsDrawWhatTheGeneralOneDraws) {
  ASSERT_TRUE(OpenRenderWindow(96, 72));
  eng::SetAmbientLight(20);
  eng::HideLight(0);
  std::shared_ptr<plat::ImageData> tex = plat::CreateImage(40, 16, 8);
  for (size_t i = 0; i < tex->pixels.size(); ++i) tex->pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  tex->pixels[3] &= 0x20FFFFFFu;  // a texel the alpha test keys out
  eng::MakeLight(1);
  eng::SetPointLight(1, -10, 4, -6);
  eng::SetLightRange(1, 100);
  const float places[5][3] = {{-1.6f, 0.8f, 6}, {1.5f, 0.9f, 7}, {0, -0.9f, 5}, {-1.2f, -1, 8}, {0.4f, 0.5f, 9}};
  for (int n = 1; n <= 5; ++n) {
    eng::MakeObjectSphere(n, 1.8f, 24, 24);
    eng::PositionObject(n, places[n - 1][0], places[n - 1][1], places[n - 1][2]);
    eng::TextureObject(n, 40);
  }
  eng::SetObjectSpecular(2, eng::Rgb(255, 255, 255));
  eng::SetObjectSpecularPower(2, 12);
  eng::SetObjectLight(4, 0);
  eng::SetObjectTransparency(5, 4);
  eng::SetObjectTextureStageBlend(5, 1, 40, 0, 4);
  auto compare = [](const char* what) {
    plat::debug::UseBuiltinVariants(false);
    Frame general = RenderFrame([] {});
    plat::debug::UseBuiltinVariants(true);
    Frame variants = RenderFrame([] {});
    EXPECT_EQ(general.pixels, variants.pixels) << what;
    int lit = 0;
    for (uint32_t p : variants.pixels) lit += (p & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 500) << what;
  };
  compare("one point light");
  eng::SetLightRange(1, 9.5f);  // the far spheres out of range
  compare("out of range");
  eng::SetLightRange(1, 100);
  eng::MakeLight(2);
  eng::SetPointLight(2, 8, -3, 2);
  eng::SetSpotLight(2, 20, 50);
  eng::PointLight(2, 0, 0, 7);
  compare("a point light and a spot light");
  plat::Shutdown();
}
