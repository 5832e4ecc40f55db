// The on-screen buttons drawn with the rasteriser: blue faces, brighter when lit, grey when
// the button cannot be used.
#include "media/lib/gui_button_pictures.h"

#include "media/lib/raster.h"
#include "media/lib/target_mark.h"

namespace media {

namespace {

constexpr float kS = kGuiButtonPictureSize;
constexpr Lettering kBlue{40, 110, 255}, kLit{150, 205, 255}, kGrey{120, 120, 120};

// Two chevrons one after the other: the distance pad's arrows.
WordPicture DistanceArrow(Lettering colour) {
  WordPicture p = SolidPicture(kGuiButtonPictureSize, kGuiButtonPictureSize);
  for (float x0 : {0.22f, 0.50f})
    FillPolygon(p, {{x0 * kS, 0.16f * kS}, {(x0 + 0.16f) * kS, 0.16f * kS}, {(x0 + 0.42f) * kS, 0.5f * kS},
                    {(x0 + 0.16f) * kS, 0.84f * kS}, {x0 * kS, 0.84f * kS}, {(x0 + 0.26f) * kS, 0.5f * kS}},
                colour);
  return p;
}

WordPicture PadCentre(Lettering ring, Lettering disc) {
  WordPicture p = SolidPicture(kGuiButtonPictureSize, kGuiButtonPictureSize);
  FillRing(p, {kS / 2, kS / 2}, 0.40f * kS, 0.32f * kS, ring);
  FillRing(p, {kS / 2, kS / 2}, 0.20f * kS, 0, disc);
  return p;
}

// A triangle against a bar: next points right, previous left.
WordPicture StepButton(bool next, Lettering colour) {
  WordPicture p = SolidPicture(kGuiButtonPictureSize, kGuiButtonPictureSize);
  auto x = [next](float u) { return (next ? u : 1 - u) * kS; };
  FillPolygon(p, {{x(0.18f), 0.18f * kS}, {x(0.70f), 0.5f * kS}, {x(0.18f), 0.82f * kS}}, colour);
  FillPolygon(p, {{x(0.72f), 0.18f * kS}, {x(0.84f), 0.18f * kS}, {x(0.84f), 0.82f * kS}, {x(0.72f), 0.82f * kS}},
              colour);
  return p;
}

WordPicture Recoloured(WordPicture mark, Lettering colour) {
  for (size_t i = 0; i < mark.rgba.size(); i += 4) {
    mark.rgba[i] = colour.r;
    mark.rgba[i + 1] = colour.g;
    mark.rgba[i + 2] = colour.b;
  }
  return mark;
}

// An eye: the orbit camera looking at its target.
WordPicture CameraEye(bool crossed) {
  WordPicture p = SolidPicture(kGuiButtonPictureSize, kGuiButtonPictureSize);
  FillPolygon(p, {{0.08f * kS, 0.5f * kS}, {0.3f * kS, 0.26f * kS}, {0.7f * kS, 0.26f * kS}, {0.92f * kS, 0.5f * kS},
                  {0.7f * kS, 0.74f * kS}, {0.3f * kS, 0.74f * kS}},
              kBlue);
  FillRing(p, {kS / 2, kS / 2}, 0.17f * kS, 0, {0, 0, 0});
  FillRing(p, {kS / 2, kS / 2}, 0.09f * kS, 0, kLit);
  if (crossed) FillStroke(p, {0.12f * kS, 0.88f * kS}, {0.88f * kS, 0.12f * kS}, 0.09f * kS, {230, 30, 30});
  return p;
}

}  // namespace

std::vector<WordPicture> GuiButtonPictures() {
  const int n = kGuiButtonPictureSize;
  return {
      ArrowPicture(n, n, Pointing::Right, kBlue), ArrowPicture(n, n, Pointing::Right, kLit),
      ArrowPicture(n, n, Pointing::Right, kGrey), PadCentre(kBlue, kBlue),
      PadCentre(kLit, kLit),                      DistanceArrow(kBlue),
      DistanceArrow(kLit),                        DistanceArrow(kGrey),
      StepButton(true, kBlue),                    StepButton(true, kLit),
      StepButton(false, kBlue),                   StepButton(false, kLit),
      StepButton(true, kGrey),                    StepButton(false, kGrey),
      Recoloured(RedTargetPicture(), kBlue),      RedTargetPicture(),
      CameraEye(false),                           CameraEye(true),
  };
}

}  // namespace media
