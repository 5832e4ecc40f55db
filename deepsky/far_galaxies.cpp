// The far galaxies: 16569 points read once, turned into ecliptic axes, and plotted as single
// pixels into the marker overlay; the farther the camera is from the Sun, the more of them
// (one a light year), nearer points first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_projection.h"
#include "stars/state.h"

namespace {

constexpr const char* kPack = "dat0001\\dat00687.orv";
constexpr double kAuPerTenThousandLy = 10000.0 * 63240.0;

// One column of the pack: how many whole elements it held (-1 when the pack had stopped).
template <class T>
int ReadColumn(T* column) {
  std::vector<uint8_t> bytes;
  if (!TakePackMember(1, bytes)) return -1;
  size_t whole = bytes.size() / sizeof(T);
  if (whole > size_t(kFarGalaxyCount)) whole = kFarGalaxyCount;
  if (whole > 0) std::memcpy(column, bytes.data(), whole * sizeof(T));
  return int(whole);
}

// Each pass's projections, kept between passes so that the pass allocates nothing.
int ScreenX[kFarGalaxyCount], ScreenY[kFarGalaxyCount];
float Depth[kFarGalaxyCount];

uint32_t Packed(float r, float g, float b) {
  auto channel = [](float v) { return v > 255 ? 255 : v > 0 ? int(v) : 0; };
  return eng::Rgb(channel(r), channel(g), channel(b));
}

}  // namespace

void LoadFarGalaxies() {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                LanguageFlag ? "Cargando galaxias lejanas..." : "Loading far galaxies...");
  ShowLoadingProgress(0);
  auto& c = FarGalaxyCloud;
  OpenPack(kPack, 1);
  PackSkip("dat0001\\media1.png");
  int points = ReadColumn(c.x);
  ShowLoadingProgress(10);
  points = std::min(points, ReadColumn(c.y));
  ShowLoadingProgress(20);
  points = std::min(points, ReadColumn(c.z));
  ShowLoadingProgress(30);
  points = std::min(points, ReadColumn(c.brightness));
  // A pack that could not be opened or broke off has said so itself.
  const bool stopped = PackReads[1].failed != 0;
  eng::CloseFile(1);
  ShowLoadingProgress(40);
  LogStartupTag("Lfgd");
  FarGalaxyPointsRead = points < 0 ? 0 : points;
  if (!stopped && FarGalaxyPointsRead < kFarGalaxyCount) {
    const std::string read = std::to_string(FarGalaxyPointsRead);
    ReportDataFault("Far galaxies: " + std::string(kPack) + " holds " + read + " of the 16569 points; only those are drawn.",
                    "Galaxias lejanas: " + std::string(kPack) + " contiene " + read +
                        " de los 16569 puntos; solo se dibujan esos.");
  }
  const double e = double(kEclipticObliquity) * DegToRad;
  const double cosE = std::cos(e), sinE = std::sin(e);
  for (int i = 0; i < FarGalaxyPointsRead; ++i) {
    ItemCursor = i;
    if (i % 1000 == 0) ShowLoadingProgress(40 + int(i * 0.003));
    const double y = c.y[i], z = c.z[i];
    c.x[i] *= kAuPerTenThousandLy;
    c.y[i] = (y * cosE - z * sinE) * kAuPerTenThousandLy;
    c.z[i] = (y * sinE + z * cosE) * kAuPerTenThousandLy;
  }
  ShowLoadingProgress(100);
  LogStartupTag("Lfgf");
}

void DrawFarGalaxies() {
  const double lightYears = std::sqrt(StarDistanceSq[0]) / SceneScale / kAuPerLightYear;
  int n = lightYears >= 1 ? (lightYears < double(kFarGalaxyCount) ? int(lightYears) : kFarGalaxyCount) : 0;
  FarGalaxyDrawCount = n;
  if (n > FarGalaxyPointsRead) n = FarGalaxyPointsRead;
  if (n <= 0) return;
  const StarProjectionFrame frame = BeginStarProjection();
  const auto& c = FarGalaxyCloud;
  ProjectPointRange(frame, c.x, c.y, c.z, 0, n, ScreenX, ScreenY, Depth);
  const float dim = (1 - InsideAtmosphereFactor) / BrightnessCompensation;
  const float threshold = float(StarPointThreshold);
  for (int i = 0; i < n; ++i) {
    if (!IsInView(Depth[i], ScreenX[i], ScreenY[i])) continue;
    const float b = c.brightness[i];
    const float rg = (255 - 10 * b) * dim, blue = (255 - b) * dim;
    // A brightness beyond 25.5 takes red and green below 0: clamped, never a wrapped colour.
    if (rg + rg + blue > threshold) PlotMarkerPixel(ScreenX[i], ScreenY[i], Packed(rg, rg, blue));
  }
  ItemCursor = n;
  // The marker overlay needs no unlocking: its rows reach the texture at the next Sync.
}
