// A small sky for the star-field tests: every catalogue entry behind the camera, and a few
// stars put where the test wants them on the screen, at 10 parsecs so that their apparent
// magnitude is their absolute magnitude.
#pragma once
#include <cmath>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "tests/support/render_frame.h"

namespace testing_support {

// 10 pc in AU: 32.616 light-years.
inline constexpr double kTenParsecsAu = 32.616 * 63240.0;

// Camera 0 at the origin looking along +z, the engine registers and matrices 3, 4 and 5,
// the view size, image 1 as the marker surface, and a sky with nothing in front.
inline void SetUpSky(int width, int height) {
  CreateEngineRegisters();
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  ViewWidth = width;
  ViewHeight = height;
  ViewCentreX = width / 2;
  ViewCentreY = height / 2;
  if (!eng::ImageExists(1)) plat::CreateImage(1, width, height, 1);
  EnteredSystemStar = -1;
  SceneScale = 1.0;
  SelectedObject.index = -1;
  SelectedObject.kind = kTargetPlanet;
  NearestObject.distanceSq = 1e300;
  BrightestObject.magnitude = 99;
  StarColumns& c = StarCatalog;
  for (int i = 0; i < kStarCount; ++i) {
    c.x[i] = 0;
    c.y[i] = 0;
    c.z[i] = -1e9;
    c.radius[i] = 1;
    c.colourR[i] = c.colourG[i] = c.colourB[i] = 0;
    c.planetCount[i] = 0;
    c.variableType[i] = 0;
    c.multipleCode[i] = 0;
    CompanionFlag[i] = 0;
    // Objects only within one AU: every star of the tests is far.
    StarNeighbourRangeSq[i] = 1;
    StarAbsoluteMagnitude[i] = 20;
    StarHaloSlot[i] = -1;
    StarObjectRadius[i] = 1;
  }
}

// A hidden window with the marker overlay as the display set-up makes it (the cleared screen
// grabbed into image 1, shown as opaque sprite 1 at the background step) and the sky above.
inline bool OpenSkyWindow(int width, int height) {
  if (!OpenRenderWindow(width, height)) return false;
  eng::Sync();
  eng::GetImage(1, 0, 0, width, height, 1);
  eng::SetSpriteDrawOrderFlag();
  eng::Sprite(1, 0, 0, 1);
  eng::SetSpriteOptions(1, 0, 0);
  SetUpSky(width, height);
  return true;
}

// A scene point in the direction of a screen position (pixels, fractions allowed) at that
// distance, for camera 0 as set up above.
inline void PointAtPixel(double px, double py, double distance, double& x, double& y, double& z) {
  const plat::Mat4& p = *plat::Matrix(3);
  double vx = (2 * px / ViewWidth - 1) / p.m[0][0];
  double vy = (1 - 2 * py / ViewHeight) / p.m[1][1];
  double length = std::sqrt(vx * vx + vy * vy + 1);
  x = vx / length * distance;
  y = vy / length * distance;
  z = 1 / length * distance;
}

// Star i at 10 pc towards the screen point, with the point brightness factor f:
// f = (7.5 - m) / 2.5 x 0.4, m being its absolute magnitude at 10 pc.
inline void PlaceStar(int i, double px, double py, double intensity, int r, int g, int b) {
  StarColumns& c = StarCatalog;
  PointAtPixel(px, py, kTenParsecsAu, c.x[i], c.y[i], c.z[i]);
  StarAbsoluteMagnitude[i] = 7.5 - intensity / 0.4 * 2.5;
  c.colourR[i] = r;
  c.colourG[i] = g;
  c.colourB[i] = b;
}

// Where the engine's own projection puts the star (whole pixels).
inline void ProjectedPixel(int i, int& x, int& y) {
  eng::SetVector3(2, float(StarCatalog.x[i]), float(StarCatalog.y[i]), float(StarCatalog.z[i]));
  eng::ProjectVector3(1, 2, 3, 4, 5);
  x = int(eng::GetXVector3(1));
  y = int(eng::GetYVector3(1));
}

}  // namespace testing_support
