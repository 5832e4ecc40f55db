// The mesh analysis of start-up: the vertex tables by which the star-surface oscillation moves
// star objects in and out, for the sphere master and for the close-up star model 20Aa, and
// the equator vertex whose x measures a body object's radius.
//
// Contents
//   Distances and phases
//   Vertices on one point
//   AnalyseBodyMeshes
#include <cmath>
#include <string>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/mesh_analysis.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/files.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"

namespace {

// ---- Distances and phases ----

// Each square root is taken of the sum of squares rounded to single precision.
double Length(double dx, double dy, double dz) { return std::sqrt(double(float(dx * dx + dy * dy + dz * dz))); }

// A seen byte per vertex while pairs are searched (the model's and the sphere's in turn).
uint8_t Seen[kOscillationVertexCapacity];

}  // namespace

double OctantCornerDistance(float x, float y, float z) {
  if (x == 0 && z == 0) {
    if (y >= 49) return std::fabs(double(y) - 100);
    if (y < -49) return std::fabs(double(y) + 100);
  }
  const double cx = x >= 0 ? 100 : -100, cy = y >= 0 ? 100 : -100, cz = z >= 0 ? 100 : -100;
  return Length(x - cx, y - cy, z - cz);
}

double VertexDistance(float x, float y, float z) {
  double d = OctantCornerDistance(x, y, z);
  const double axes[6][3] = {{50, 0, 0}, {-50, 0, 0}, {0, 50, 0}, {0, -50, 0}, {0, 0, 50}, {0, 0, -50}};
  for (const auto& a : axes) d = (Length(x - a[0], y - a[1], z - a[2]) + d) / 2;
  return d;
}

void SetSpherePhases(VertexOscillationTable& t) {
  const int n = t.count;
  for (int i = 0; i < n; ++i) {
    double d = VertexDistance(t.x[i], t.y[i], t.z[i]);
    t.phase[i] = float(360.0 * eng::SinDeg(float(d * 45 / 6)) + 720.0 * eng::SinDeg(float(i / d)));
  }
  // The poles take the phase of the ring next to them, so that their vertices move as one.
  constexpr float kPole = 49.999f;
  int first = 0;
  while (first < n && !(t.y[first] < kPole)) ++first;
  if (first < n) {
    const float base = t.phase[first];
    bool met = false;
    for (int i = n - 1; i >= 0; --i) {
      if (!(t.y[i] > kPole)) continue;
      t.phase[i] = met ? t.phase[i + 1 < n ? i + 1 : i] : base - 0.19f;
      met = true;
    }
  }
  int last = n - 1;
  while (last >= 0 && !(t.y[last] > -kPole)) --last;
  if (last >= 0) {
    const float base = t.phase[last];
    bool met = false;
    for (int i = 0; i < n; ++i) {
      if (!(t.y[i] < -kPole)) continue;
      t.phase[i] = met ? t.phase[i > 0 ? i - 1 : i] + 0.01f : base + 0.01f;
      met = true;
    }
  }
}

// ---- Vertices on one point ----

// A leader keeps the first of its pairs in seamLink and moves every follower of it: the pairs
// of one leader follow each other in the list.
void FindSeamPairs(VertexOscillationTable& t, bool exact) {
  const int n = t.count;
  t.pairCount = 0;
  for (int i = 0; i < n; ++i) {
    Seen[i] = 0;
    t.seamLink[i] = 0;
    t.twin[i] = 0;
  }
  auto same = [exact](float a, float b) { return exact ? a == b : std::fabs(a - b) < 0.001f; };
  for (int i = 0; i < n; ++i) {
    if (t.seamLink[i] < 0) continue;
    for (int j = 0; j < n; ++j) {
      if (j == i || !same(t.x[i], t.x[j]) || !same(t.y[i], t.y[j]) || !same(t.z[i], t.z[j])) continue;
      if (t.pairCount >= kOscillationVertexCapacity) return;
      t.pairFirst[t.pairCount] = i;
      t.pairSecond[t.pairCount] = j;
      if (!Seen[i]) {
        Seen[i] = 1;
        t.twin[i] = 1;
        t.seamLink[i] = t.pairCount;
      }
      t.seamLink[j] = -1;
      ++t.pairCount;
    }
  }
}

// ---- AnalyseBodyMeshes ----

namespace {

// The locked limb's vertex positions into the table; false (and count 0) when it holds more
// vertices than the table.
bool ReadLockedPositions(VertexOscillationTable& t) {
  const int n = eng::GetVertexDataVertexCount();
  if (n > kOscillationVertexCapacity) {
    t.count = 0;
    return false;
  }
  t.count = n;
  for (int v = 0; v < n; ++v) {
    t.x[v] = eng::GetVertexDataPositionX(v);
    t.y[v] = eng::GetVertexDataPositionY(v);
    t.z[v] = eng::GetVertexDataPositionZ(v);
  }
  return true;
}

void AnalyseSphere() {
  VertexOscillationTable& t = OscillationVertices;
  const bool medium = RecordIs(3, "hiob") || RecordIs(3, "exob") || RecordIs(3, "meob");
  const int n = medium ? 64 : 32;
  eng::MakeObjectSphere(AnalysisSphereObject, 100, n, n);
  eng::LockVertexDataForLimbMode(AnalysisSphereObject, 0, 1);
  ReadLockedPositions(t);
  int equator = -1;
  for (int v = 0; v < t.count && equator < 0; ++v)
    if (std::fabs(t.x[v] - 50) < 0.01f) equator = v;
  SetSpherePhases(t);
  FindSeamPairs(t, false);
  eng::UnlockVertexData();
  eng::DeleteObject(AnalysisSphereObject);
  EquatorVertex = equator;

  // The master's own positions (its pivot turns the same vertices). Its equator vertex at +x
  // is found on it, so that a body's radius reads positive through the master's turn.
  const int analysed = t.count;
  eng::LockVertexDataForLimbMode(SphereMasterObject, 0, 1);
  const bool fits = eng::GetVertexDataVertexCount() == analysed && ReadLockedPositions(t);
  if (fits) {
    for (int v = 0; v < t.count; ++v)
      if (std::fabs(t.x[v] - 50) < 0.01f) {
        EquatorVertex = v;
        break;
      }
  }
  eng::UnlockVertexData();
  if (!fits) {
    t.count = 0;
    t.pairCount = 0;
    ReportDataFault("The sphere master has not the analysis sphere's vertices: star surfaces do not oscillate.",
                    "La esfera maestra no tiene los v\xE9rtices de la esfera de an\xE1lisis: las superficies de las "
                    "estrellas no oscilan.");
  }
}

void AnalyseStarModel() {
  VertexOscillationTable& t = ModelOscillationVertices;
  t.count = t.pairCount = 0;
  OpenPack("dat0001\\dat05438.orv", 1);
  PackSkip("dat0001\\object19.3ds");
  PackLoadObject("dat0001\\20Aa.dbo", AnalysisSphereObject);
  eng::CloseFile(1);
  if (!eng::ObjectExists(AnalysisSphereObject)) return;
  eng::LockVertexDataForLimb(AnalysisSphereObject, 1);
  if (ReadLockedPositions(t)) {
    for (int k = 0; k < t.count; ++k) t.phase[k] = eng::SinDeg(float(k)) * float(k);
    FindSeamPairs(t, true);
  }
  eng::UnlockVertexData();
  eng::DeleteObject(AnalysisSphereObject);
}

}  // namespace

void AnalyseBodyMeshes() {
  AnalyseSphere();
  AnalyseStarModel();
}
