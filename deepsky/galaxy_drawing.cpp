// The per-frame galaxy pass: each of the six near galaxies measured on screen, shown as its
// main model alone or with its volume and outline layers, eased towards its brightness (by
// fade on simple hardware, through its halo shader's limits on capable hardware), given its
// sharp picture when large, marked explored and queued for its label; then the Milky Way as a
// whole: its layers seen from inside the disc, the side view round the viewer and the
// annotated picture while it is selected with the scientific data shown.
//
// Contents
//   Textures: LoadGalaxyDetailTextures, RestoreGalaxyTextures
//   Brightness: UpdateGalaxyFade, UpdateMilkyWayFade, UpdateSideViewMatrices
//   One galaxy of the pass
//   UpdateGalaxies, HideAllGalaxies
#include <algorithm>
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/galaxies.h"
#include "deepsky/nebulae.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/vecmat.h"
#include "stars/star_projection.h"
#include "stars/state.h"

namespace {

constexpr double kDiscAu = 948600000;  // 15000 light years: inside it the Milky Way's inner layers show
// While EnteredSystemStar holds this value, the side view is not given its shader form inside the
// disc, and UpdateGalaxies does not refresh its matrices.
constexpr int kMilkyWaySystemStar = 6039;

// ---- Textures ----

struct DetailPicture {
  const char* pack;
  const char* member;
};
// Rows follow the galaxy numbers used throughout the pass, the Milky Way last, so a new order here
// must match kGalaxyImage and kLowMemberOf.
constexpr DetailPicture kSharp2048[kGalaxyCount] = {
    {"dat0001\\dat64003.orv", "dat0001\\f_M31_compo5_2048_H-s-35b.dds"},
    {"dat0001\\dat64005.orv", "dat0001\\f_ngc253_M51_heic0506a_mod2_2048_C.dds"},
    {"dat0001\\dat64007.orv", "dat0001\\SMC_v13_2048_1.dds"},
    {"dat0001\\dat64009.orv", "dat0001\\f_m33_Pinwheel_heic0602a_2048_C.dds"},
    {"dat0001\\dat64011.orv", "dat0001\\LMC_v13_2048_2.dds"},
    {"dat0001\\dat13055.orv", "dat0001\\236085main_MilkyWay-full-2048.dds"},
};
constexpr DetailPicture kSharp1024[kGalaxyCount] = {
    {"dat0001\\dat64004.orv", "dat0001\\f_M31_compo5_1024_H-s-35b.dds"},
    {"dat0001\\dat64006.orv", "dat0001\\f_ngc253_M51_heic0506a_mod2_1024_C.dds"},
    {"dat0001\\dat64008.orv", "dat0001\\SMC_v13_1024_1.dds"},
    {"dat0001\\dat64010.orv", "dat0001\\f_m33_Pinwheel_heic0602a_1024_C.dds"},
    {"dat0001\\dat64012.orv", "dat0001\\LMC_v13_1024_2.dds"},
    {"dat0001\\dat13054.orv", "dat0001\\236085main_MilkyWay-full-1024.dds"},
};
// dat00689's members in order, and the position of each row's low picture among them.
constexpr const char* kLowMembers[9] = {
    "dat0001\\LMC_v13_256_2.dds",          "dat0001\\SMC_v13_256_1.dds",
    "dat0001\\WHITE-mod100-low_halo.dds",  "dat0001\\YELLOW-mod100-low_halo.dds",
    "dat0001\\BLUE-mod100-low.dds",        "dat0001\\YELLOW2-mod100-low_halo.dds",
    "dat0001\\f_M31_compo5_256_H-s-35b.dds", "dat0001\\f_ngc253_M51_heic0506a_mod2_256_C.dds",
    "dat0001\\f_m33_Pinwheel_heic0602a_256_C.dds"};
// The Milky Way has no entry because its low picture has a pack of its own; indexing this table
// with it would read past the end.
constexpr int kLowMemberOf[5] = {6, 7, 1, 8, 0};

// While the Milky Way wears its annotated picture, the load and restore routines leave its
// ordinary image alone, so it is still there to go back to.
bool AnnotatedKept(int g) { return g == kMilkyWay && MilkyWayAnnotated; }

void GiveHalo(int g) {
  if (NebulaShadersOn()) eng::SetObjectEffect(GalaxyMainObject(g), GalaxyHaloEffects.Number(g));
}

bool Selected(int g) { return SelectedObject.index == g && SelectedObject.kind == kTargetGalaxy; }

// ---- One galaxy of the pass ----

struct OnScreen {
  // within implies front: a point behind the camera is never counted as on the screen.
  bool front, within;
};

// Leaves the galaxy's centre in the shared ProjectedX and ProjectedY as a side effect. The view is
// widened by half the galaxy's size on each side, so a galaxy whose centre is just off the edge
// still counts: at size 200 a centre at x = -99 is within, one at x = -100 is not.
OnScreen Project(const StarProjectionFrame& f, int g, float size) {
  const auto& c = GalaxyCatalog;
  const float x = float(c.x[g]), y = float(c.y[g]), z = float(c.z[g]);
  const ScreenPoint p = ProjectScenePoint(f, x, y, z);
  ProjectedX = p.x;
  ProjectedY = p.y;
  const float half = size / 2;
  const bool front = ScenePointDepth(f, x, y, z) > 0;
  return {front, front && -half < float(p.x) && float(p.x) < float(ViewWidth) + half && -half < float(p.y) &&
                     float(p.y) < float(ViewHeight) + half};
}

// Overwrites ProjectedX and ProjectedY, set earlier by Project, with the engine's own position of
// the main model. At scene scales below 4 the name is queued without testing whether the point is
// clear; from 4 upwards IsScreenPointClear decides.
void QueueLabel(int g) {
  const int main = GalaxyMainObject(g);
  ProjectedX = eng::ObjectScreenX(main);
  ProjectedY = eng::ObjectScreenY(main);
  if (g == kMilkyWay && SelectedObject.index == kGalacticCentre) return;
  if (SceneScale < 4.0 ||
      IsScreenPointClear(kTargetGalaxy, g, float(GalaxyWork.distanceSq[g]), ProjectedX, ProjectedY))
    LabelQueues.galaxyNames.Add(g);
}

// An unselected galaxy gets its name only when big. The selected one gets its data panel in camera
// mode 2 and its name in the other modes, whatever its size here.
void Labels(int g, bool big) {
  if (DataLabelMode <= 0) return;
  const bool selected = Selected(g);
  if (big && !selected)
    QueueLabel(g);
  else if (selected && CameraMode == 2)
    LabelQueues.galaxyData = 1;
  else if (selected)
    QueueLabel(g);
}

// Show and Hide change visibility and inclusion together, so a hidden model is also left out of
// the drawing. ShowLayers uses the bare HideObject for the set it swaps out, which stays included
// until HideLayers runs.
void Show(int o) {
  eng::ShowObject(o);
  eng::IncludeObject(o);
}
void Hide(int o) {
  eng::HideObject(o);
  eng::ExcludeObject(o);
}

// Measured from star 0, not from the Milky Way's own catalogue position. The radius is brought to
// scene units by SceneScale and compared squared, which saves a square root.
bool InsideDisc() {
  const double r = SceneScale * kDiscAu;
  return r * r > StarDistanceSq[0];
}

// The inner layers belong to the Milky Way alone and are left out at low object quality, so each
// use of them must pass this test first.
bool InnerSet(int g) { return g == kMilkyWay && !LowObjectQuality; }

void HideLayers(int g) {
  ForEachVolumeLayer(g, [](int o, int) { Hide(o); });
  ForEachOutlineLayer(g, [](int o, int) { Hide(o); });
  if (InnerSet(g)) ForEachInnerLayer([](int o, int) { Hide(o); });
}

void ShowLayers(int g) {
  auto& draw = GalaxyDraw;
  ForEachVolumeLayer(g, [](int o, int) {
    if (!eng::ObjectVisible(o)) Show(o);
  });
  draw.shown[g] = 1;
  // The Milky Way shows either its outline layers or its inner ones, never both. The choice is
  // made again on each call because the camera may have crossed the disc's limit since the last
  // frame.
  if (InnerSet(g)) {
    if (InsideDisc()) {
      ForEachOutlineLayer(g, [](int o, int) { eng::HideObject(o); });
      ForEachInnerLayer([](int o, int) { Show(o); });
    } else {
      ForEachInnerLayer([](int o, int) { eng::HideObject(o); });
      ForEachOutlineLayer(g, [](int o, int) { Show(o); });
    }
  } else {
    ForEachOutlineLayer(g, [](int o, int) { Show(o); });
  }
  // Lets DrawGalaxy keep the galaxy visible when its centre later leaves the screen while the
  // camera is still close.
  draw.wasNear[g] = 1;
  const auto& c = GalaxyCatalog;
  const float x = float(c.x[g]), y = float(c.y[g]), z = float(c.z[g]);
  ForEachVolumeLayer(g, [&](int o, int) { eng::PositionObject(o, x, y, z); });
  ForEachOutlineLayer(g, [&](int o, int) { eng::PositionObject(o, x, y, z); });
  // The extra layers stand with the rest of the inner set, not at the scene's origin.
  if (InnerSet(g)) ForEachInnerLayer([&](int o, int) { eng::PositionObject(o, x, y, z); });
}

// Measures, fades, labels and then shows or hides one galaxy. ItemCursor must already equal g: the
// fade and texture routines called from here take their galaxy from it, not from an argument.
void DrawGalaxy(int g, const StarProjectionFrame& frame) {
  auto& c = GalaxyCatalog;
  auto& w = GalaxyWork;
  auto& draw = GalaxyDraw;
  draw.visible[g] = 0;
  draw.big[g] = 0;
  const double distanceSq = c.x[g] * c.x[g] + c.y[g] * c.y[g] + c.z[g] * c.z[g];
  w.distanceSq[g] = distanceSq;
  // Galaxies compete with whatever is already recorded as the nearest object, but only at scene
  // scales below 4.
  if (SceneScale < 4.0 && distanceSq < NearestObject.distanceSq) {
    NearestObject.distanceSq = distanceSq;
    NearestObject.radius = 0;
    NearestObject.kind = kTargetGalaxy;
    NearestObject.index = g;
  }
  float d = std::sqrt(float(distanceSq));
  // Written as a negated comparison so that a NaN distance is replaced too. The divisor below is
  // then positive even with the camera at the galaxy's centre.
  if (!(d >= CameraNearRange)) d = CameraNearRange > 0 ? CameraNearRange : 1.0f;
  const float a = float(2 * w.sizeScale[g] * double(GalaxyModelExtent[g]));
  // Small-angle estimate of the height in pixels: a / d is the angle in radians, 57.3 turns it
  // into degrees, and the field of view maps degrees to the view's height. With a / d = 0.1, a 45
  // degree field and a height of 900 this gives 900 * 5.73 / 45, about 115 pixels.
  draw.screenSize[g] = float(ViewHeight) * (a / d * 57.3f) / CameraFov;
  const float size = draw.screenSize[g];

  // At 3 pixels or less the galaxy is not drawn and its fade is not advanced; the selected one can
  // still ask for its data panel.
  if (size <= 3) {
    if (DataLabelMode > 0 && CameraMode == 2 && Selected(g) && Project(frame, g, size).within)
      LabelQueues.galaxyData = 1;
  } else {
    const OnScreen on = Project(frame, g, size);
    if (on.within) {
      draw.visible[g] = 1;
      if (size > 250) {
        draw.big[g] = 1;
        if (CameraMode == 2 && ArrivedTarget == SelectedObject.index && Selected(g) && size > 500) MarkExplored();
        // The load is refused while a nearer or equally near galaxy holds the sharp picture.
        // detailLoaded then stays 0, so the request is repeated each frame and succeeds once this
        // galaxy is the nearer.
        if (!draw.detailLoaded[g]) LoadGalaxyDetailTextures();
      }
      UpdateGalaxyFade();
      Labels(g, draw.big[g] != 0);
    } else {
      // The centre is off the screen or behind the camera, yet the layers may still surround the
      // viewer. A galaxy that was near stays visible while the camera is closer than its full
      // diameter: with a reach of 100, a distance of 80 keeps it (10000 > 6400) and 120 does not.
      if (draw.wasNear[g]) {
        const double reach = 2 * double(GalaxyModelExtent[g]) * w.sizeScale[g];
        draw.visible[g] = reach * reach > distanceSq ? 1 : 0;
      }
      UpdateGalaxyFade();
    }
  }
  // Loading needs more than 250 pixels and restoring less, so exactly 250 changes nothing. The
  // slot is released here because RestoreGalaxyTextures does not touch DetailGalaxy.
  if (size < 250 && draw.detailLoaded[g]) {
    RestoreGalaxyTextures();
    if (DetailGalaxy == g) DetailGalaxy = -1;
  }
  const int main = GalaxyMainObject(g);
  eng::PositionObject(main, float(c.x[g]), float(c.y[g]), float(c.z[g]));
  if (draw.visible[g]) {
    if (!draw.shown[g]) Show(main);
    // Above 100 pixels the volume and outline layers join the main model; at or below that the
    // main model stands alone.
    if (size > 100) {
      ShowLayers(g);
    } else {
      HideLayers(g);
      draw.wasNear[g] = 0;
    }
  } else if (draw.shown[g]) {
    Hide(main);
    HideLayers(g);
    draw.wasNear[g] = 0;
    draw.shown[g] = 0;
  }
}

// The galaxy's distance in light years, floored at the camera's near range: at the centre of
// a galaxy or at the Sun the fades would divide by zero.
double LightYears(double distanceSq) {
  const double floor = double(CameraNearRange > 0 ? CameraNearRange : 1.0f);
  // Dividing by SceneScale turns scene units into astronomical units, which are then turned into
  // light years.
  return std::max(std::sqrt(distanceSq), floor) / SceneScale / kAuPerLightYear;
}

// An effect that does not exist is passed over, so callers need not check which shaders were
// loaded.
void SetHaloLimit(int effect, const char* name, float value) {
  if (eng::EffectExists(effect)) eng::SetEffectConstantFloat(effect, name, value);
}

}  // namespace

// ---- Textures ----

void LoadGalaxyDetailTextures() {
  const int g = ItemCursor;
  if (g < 0 || g >= kGalaxyCount) return;
  // One galaxy at a time holds a sharp picture, and the nearer one wins; on equal distances the
  // present holder keeps it. ItemCursor is moved to the old holder because RestoreGalaxyTextures
  // reads it, and must be put back before the new picture is loaded.
  if (DetailGalaxy != -1 && DetailGalaxy != g) {
    if (GalaxyWork.distanceSq[DetailGalaxy] <= GalaxyWork.distanceSq[g]) return;
    ItemCursor = DetailGalaxy;
    RestoreGalaxyTextures();
    ItemCursor = g;
  }
  DetailGalaxy = g;
  // Set even when the annotated picture prevents the load below, so DrawGalaxy does not ask again
  // every frame.
  GalaxyDraw.detailLoaded[g] = 1;
  if (!AnnotatedKept(g)) {
    const int image = kGalaxyImage[g];
    const DetailPicture& p = TextureQualityHigh || TextureQualityMedium ? kSharp2048[g] : kSharp1024[g];
    // The sharp picture reuses the low picture's image number, so the old image is deleted first
    // and the model is textured again afterwards.
    if (eng::ImageExists(image)) eng::DeleteImage(image);
    OpenPack(p.pack, 1);
    PackSkip("dat0001\\media3.png");
    PackLoadImage(p.member, image, TextureFlag);
    eng::CloseFile(1);
    eng::TextureObject(GalaxyMainObject(g), image);
  }
  GiveHalo(g);
}

void RestoreGalaxyTextures() {
  const int g = ItemCursor;
  if (g < 0 || g >= kGalaxyCount) return;
  // Cleared before the annotated test, so the flag falls even when the image itself is left alone.
  GalaxyDraw.detailLoaded[g] = 0;
  if (AnnotatedKept(g)) return;
  const int image = kGalaxyImage[g];
  if (eng::ImageExists(image)) eng::DeleteImage(image);
  if (g == kMilkyWay) {
    OpenPack("dat0001\\dat64000.orv", 1);
    PackSkip("dat0001\\image3.jpg");
    PackLoadImage("dat0001\\236085main_MilkyWay-full-256.dds", image, TextureFlag);
  } else {
    OpenPack("dat0001\\dat00689.orv", 1);
    PackSkip("dat0001\\media5.png");
    // Members are passed over in pack order until the wanted one is reached: galaxy 2 has position
    // 1, so one member is skipped and the second is loaded; galaxy 4 has position 0 and skips
    // none.
    for (int m = 0; m < kLowMemberOf[g]; ++m) PackSkip(kLowMembers[m]);
    PackLoadImage(kLowMembers[kLowMemberOf[g]], image, g == 2 || g == 4 ? TextureFlag : 1);
  }
  eng::CloseFile(1);
  eng::TextureObject(GalaxyMainObject(g), image);
  GiveHalo(g);
}

// ---- Brightness ----

void UpdateGalaxyFade() {
  const int g = ItemCursor;
  if (g < 0 || g >= kGalaxyCount) return;
  auto& w = GalaxyWork;
  auto& draw = GalaxyDraw;
  const float ni = InsideAtmosphereFactor, bc = BrightnessCompensation;
  const bool shaders = NebulaShadersOn(), irregular = IrregularGalaxy(g), plain = ni == 0 && bc == 1;
  const float D = float(std::sqrt(LightYears(w.distanceSq[g])));
  // Brightness falls with the square root of the distance. A base of 60000 at a million light
  // years gives 60000 / 1000 - 5 = 55; an atmosphere factor of 0.5 halves that to 27.5. Far enough
  // away the target is negative, hence the floors below.
  const float target = (w.fadeBase[g] / D - 5) * (1 - ni) / bc;
  float& fade = draw.fade[g];
  fade = ApproachValue(target, fade, 25);
  // The pull towards 50 applies only with no atmosphere and a compensation of exactly 1. In other
  // conditions the fade may sink to 0, so a galaxy can vanish in a bright sky.
  if (fade < 50) {
    if (plain) {
      if (!shaders) {
        fade = ApproachValue(50, fade, 25);
        if (irregular) fade = ApproachValue(fade - 35, fade, 25);
      } else if (!irregular) {
        fade = ApproachValue(50, fade, 25);
      }
    } else if (fade < 0) {
      fade = 0;
    }
  }
  const int main = GalaxyMainObject(g);
  // With shaders on, the main model is not faded here: its brightness is governed by the halo
  // effect's BrightLimit at the end. The volume layers are faded in both cases.
  if (irregular) {
    if (!shaders) eng::FadeObject(main, fade * 0.7f);
    ForEachVolumeLayer(g, [&](int o, int) { eng::FadeObject(o, fade); });
    if (!shaders) {
      // The factor is squared, so irregular outlines dim faster than the rest: at an atmosphere
      // factor of 0.5 and compensation 1 they get 30 * 0.25 = 7.5.
      const float k = (1 - ni) / bc;
      ForEachOutlineLayer(g, [&](int o, int) { eng::FadeObject(o, 30 * k * k); });
    }
  } else {
    if (!shaders) eng::FadeObject(main, fade);
    // The Milky Way's layers are left to UpdateMilkyWayFade, which treats them differently inside
    // and outside the disc.
    if (g != kMilkyWay) {
      ForEachVolumeLayer(g, [&](int o, int) { eng::FadeObject(o, fade); });
      if (!shaders)
        ForEachOutlineLayer(g, [&](int o, int k) { eng::FadeObject(o, float(k) * 0.15f * (1 - ni) / bc); });
    }
  }

  // Dividing by sizeScale over SceneScale takes the scene's scale out of the limit. Fade 50 with a
  // limit scale of 0.02 and a ratio of 1 gives 1.0, or 0.5 for an irregular galaxy. The halving
  // comes before the clamps, so both kinds share the ceiling of 1.5 and the floor.
  double limit = double(fade) * double(draw.brightLimitScale[g]) / (w.sizeScale[g] / SceneScale);
  if (irregular) limit /= 2;
  if (limit > 1.5) limit = 1.5;
  if (limit < double(0.15f)) {
    if (ni == 0 && bc <= 1)
      limit = 0.15;
    else if (limit < 0)
      limit = 0;
  }
  draw.brightLimit[g] = limit;
  if (irregular) SetHaloLimit(IrregularOutlineEffect, "BrightLimit", float(limit));
  if (g == kMilkyWay) {
    MilkyWayOutlineBright = ApproachValue((1 - ni) * 0.1f / bc, float(MilkyWayOutlineBright), 25);
    SetHaloLimit(GalaxyOutlineEffect, "BrightLimit", float(MilkyWayOutlineBright));
    MilkyWayOutlineDim = ApproachValue((1 - ni) * 0.07f / bc, float(MilkyWayOutlineDim), 25);
    SetHaloLimit(GalaxyOutlineEffect, "DimLimit", float(MilkyWayOutlineDim));
  }
  SetHaloLimit(GalaxyHaloEffects.Number(g), "BrightLimit", float(limit));
}

namespace {

// Leaves the side view out of the drawing, or takes it back in when this left it out.
void LeaveOutSideView(bool out) {
  if (out == bool(SideViewLeftOut)) return;
  if (out) eng::ExcludeObject(MilkyWaySideViewObject);
  else
    eng::IncludeObject(MilkyWaySideViewObject);
  SideViewLeftOut = out ? 1 : 0;
}

}  // namespace

void UpdateMilkyWayFade() {
  auto& draw = GalaxyDraw;
  const float ni = InsideAtmosphereFactor, bc = BrightnessCompensation;
  const bool shaders = NebulaShadersOn(), plain = ni == 0 && bc == 1;
  const double Ds = LightYears(StarDistanceSq[0]);
  const float D5 = float(std::sqrt(LightYears(GalaxyWork.distanceSq[kMilkyWay])));
  // Eased towards the distance term alone, without atmosphere or compensation; those enter later
  // through dim.
  SideViewFade = ApproachValue(GalaxyWork.fadeBase[kMilkyWay] / D5 - 5, SideViewFade, 25);
  float& fade = draw.fade[kMilkyWay];
  const int g = kMilkyWay;
  bool shaderForm;
  if (InsideDisc()) {
    if (fade < 50) {
      if (plain)
        fade = ApproachValue(50, fade, 25);
      else if (fade < 0)
        fade = 0;
    }
    // Inside the disc the layers lose brightness as the camera nears star 0: at 15000 light years
    // 110 is taken off, so a fade of 150 leaves 40, while at 1500 light years 1010 is taken off.
    float W = fade - float(10 + 1500000 / Ds);
    if (W < 5) {
      if (plain)
        W = ApproachValue(5, W, 25);
      else if (W < 0)
        W = 0;
    }
    if (!shaders) eng::FadeObject(GalaxyMainObject(g), W);
    ForEachVolumeLayer(g, [&](int o, int) { eng::FadeObject(o, W); });
    // Capped after the volume layers have taken the full value, so the limit of 10 affects the
    // outlines only.
    W = std::min(W, 10.0f);
    if (!shaders) ForEachOutlineLayer(g, [&](int o, int) { eng::FadeObject(o, W); });
    shaderForm = shaders && EnteredSystemStar != kMilkyWaySystemStar && !SideViewRebuilt;
  } else {
    ForEachVolumeLayer(g, [&](int o, int) { eng::FadeObject(o, fade); });
    if (!shaders)
      ForEachOutlineLayer(g, [&](int o, int k) { eng::FadeObject(o, float(k) * 0.15f * (1 - ni) / bc); });
    shaderForm = shaders && !SideViewRebuilt;
  }
  // The square root makes even thin air count: an atmosphere factor of 0.25 already halves the
  // side view.
  const double dim = (1 - std::sqrt(double(ni))) / (double(bc) * double(bc));
  if (shaderForm) {
    const double V = -180 / (1 + Ds / 15000) * dim;
    // The ambient rises from -1.176 as the camera nears star 0. With dim 1 and SideViewFade 359 it
    // is about -0.676 close to the star and -0.926 at 15000 light years.
    const float s = float(-1.176 - V / (double(SideViewFade) + 1));
    eng::SetVector4(kSideViewAmbient, s, s, s, 1);
    const bool effect = eng::EffectExists(MilkyWaySideViewEffect);
    if (effect) eng::SetEffectConstantVector(MilkyWaySideViewEffect, "mtrlAmbient", kSideViewAmbient);
    // The effect adds max(picture * diffuse + ambient, 0), the picture at most 1 and the
    // diffuse 1: at an ambient of -1 or below the band adds nothing anywhere, so its half a
    // million fragments a frame (a moving view shades them all again) are not drawn at all.
    LeaveOutSideView(effect && s <= -1.0f);
  } else {
    // The side view may have been left out by the shader form on an earlier frame, so it is taken
    // back in before being faded the ordinary way.
    LeaveOutSideView(false);
    const double V = 1800 / (1 + Ds / 1500) * dim;
    eng::FadeObject(MilkyWaySideViewObject, float(V / (double(SideViewFade) + 1)));
  }
}

void UpdateSideViewMatrices() {
  const int e = MilkyWaySideViewEffect;
  if (!eng::EffectExists(e)) return;
  eng::GetProjectionMatrix(kSideViewProjection);
  const int rx = SideViewWorkMatrix(0), ry = SideViewWorkMatrix(1), rz = SideViewWorkMatrix(2),
            turn = SideViewWorkMatrix(3), place = SideViewWorkMatrix(4);
  // One scratch vector serves all three axes, so each rotation must be built before the axis is
  // set again.
  const int axis = ScratchVectors.Number(6);  // engine vector 12
  constexpr float r = 3.14159f / 180;
  eng::SetVector3(axis, 1, 0, 0);
  eng::BuildRotationAxisMatrix(rx, axis, -180 * r);
  eng::SetVector3(axis, 0, 1, 0);
  eng::BuildRotationAxisMatrix(ry, axis, 180 * r);
  eng::SetVector3(axis, 0, 0, 1);
  eng::BuildRotationAxisMatrix(rz, axis, -100 * r);
  // The half turns about x and y together equal a half turn about z, so with the -100 degrees the
  // whole is a turn of 80 degrees about z.
  eng::MultiplyMatrix(turn, rx, ry);
  eng::MultiplyMatrix(turn, turn, rz);
  eng::TranslateMatrix(place, 0, 0, 0);
  eng::MultiplyMatrix(turn, turn, place);
  eng::ScaleMatrix(kSideViewWorld, 100, 100, 100);
  eng::MultiplyMatrix(kSideViewWorld, kSideViewWorld, turn);
  const int view = CameraMatrices.Number(1);
  eng::GetViewMatrix(view);
  eng::MultiplyMatrix(kSideViewWorldView, kSideViewWorld, view);
  // Must be sent before the next multiplication, which overwrites the same matrix with the
  // projected one.
  eng::SetEffectConstantMatrix(e, "matWorldView", kSideViewWorldView);
  eng::MultiplyMatrix(kSideViewWorldView, kSideViewWorldView, kSideViewProjection);
  eng::SetEffectConstantMatrix(e, "matWorldViewProj", kSideViewWorldView);
  eng::SetVector4(kSideViewLight, 0, 0, 0, 0);
  eng::SetEffectConstantVector(e, "lightPos", kSideViewLight);
}

// ---- UpdateGalaxies, HideAllGalaxies ----

void UpdateGalaxies() {
  const StarProjectionFrame frame = BeginStarProjection();
  for (int g = 0; g < kGalaxyCount; ++g) {
    ItemCursor = g;
    // A row without objects (a damaged row) is left alone.
    if (!GalaxyDraw.built[g]) continue;
    DrawGalaxy(g, frame);
  }
  // Out of range on purpose for the routines that read it: the fade and texture calls return at
  // once with this value.
  ItemCursor = kGalaxyCount;
  if (!GalaxyDraw.built[kMilkyWay]) return;
  // Has to follow the loop: it uses this frame's Milky Way distance and fade, and replaces the
  // main model's fade when inside the disc.
  UpdateMilkyWayFade();
  const bool shaders = NebulaShadersOn();
  if (shaders && EnteredSystemStar != kMilkyWaySystemStar && !SideViewRebuilt) UpdateSideViewMatrices();
  const int milkyWay = GalaxyMainObject(kMilkyWay);
  const bool wanted = SelectedObject.kind == kTargetGalaxy && SelectedObject.index == kMilkyWay && ScientificDataShown;
  // The picture is changed only when the wish and the present state differ, so the annotated image
  // is not loaded every frame. Going back just needs the ordinary image put on the model again.
  if (wanted && !MilkyWayAnnotated) {
    LoadAnnotatedMilkyWay();
    eng::TextureObject(milkyWay, kMilkyWayAnnotatedImage);
    if (shaders) eng::SetObjectEffect(milkyWay, GalaxyHaloEffects.Number(kMilkyWay));
    MilkyWayAnnotated = 1;
  } else if (!wanted && MilkyWayAnnotated) {
    eng::TextureObject(milkyWay, kGalaxyImage[kMilkyWay]);
    if (shaders) eng::SetObjectEffect(milkyWay, GalaxyHaloEffects.Number(kMilkyWay));
    MilkyWayAnnotated = 0;
  }
}

void HideAllGalaxies() {
  for (int g = 0; g < kGalaxyCount; ++g) {
    if (GalaxyDraw.built[g]) {
      Hide(GalaxyMainObject(g));
      HideLayers(g);
    }
    // Cleared so that DrawGalaxy shows the main model again when the pass resumes.
    GalaxyDraw.shown[g] = 0;
  }
  // Hidden without being excluded, so SideViewLeftOut still tells truly whether LeaveOutSideView
  // has it out of the drawing.
  eng::HideObject(MilkyWaySideViewObject);
}
