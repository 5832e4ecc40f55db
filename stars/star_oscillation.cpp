// The surface of a near star breathes: each vertex of its mesh moves along its rest direction
// by a sine of its own phase, the vertices that lie on one point moving together.
#include <cmath>

#include "catalogue/state.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "stars/stars.h"

namespace {

// Amplitude and pace grow with the star's size against its class's typical size (at most
// 1000 times it); the time speed hurries the phase.
// Without a reference radius (a colour class outside 1 to 7) the mesh stays still.
void Oscillate(VertexOscillationTable& t, float a, float b, bool poles, float extra = 0) {
  if (!(b > 0) || !(a >= 0)) return;
  float c = a / b;
  if (!(c <= 1000.0f)) c = 1000.0f;
  const float d = std::sqrt(c + 1), e = std::sqrt(c / 2 + 1);
  const float step = (4 + c / 1000) / d * float(TimeSpeed + 1);
  const float amplitude = (c / 1000000 + extra + 0.0015f) * e;
  for (int i = 0; i < t.count; ++i) {
    const bool pole = poles && (t.y[i] == 50 || t.y[i] == -50);
    if (t.seamLink[i] < 0 && !pole) continue;
    float phase = t.phase[i];
    if (phase > 360000) phase -= 360000;
    phase += step;
    t.phase[i] = phase;
    const float k = 1 + amplitude * eng::SinDeg(phase);
    const float x = t.x[i] * k, y = t.y[i] * k, z = t.z[i] * k;
    eng::SetVertexDataPosition(i, x, y, z);
    if (!t.twin[i] || t.seamLink[i] < 0) continue;
    // Every follower of the leader's pairs goes with it.
    for (int p = t.seamLink[i]; p < t.pairCount && t.pairFirst[p] == i; ++p) eng::SetVertexDataPosition(t.pairSecond[p], x, y, z);
  }
}

}  // namespace

void OscillateStarMesh(int object, float radius, float referenceRadius) {
  eng::LockVertexDataForLimbMode(object, 0, 1);
  Oscillate(OscillationVertices, radius, referenceRadius, true);
  eng::UnlockVertexData();
}

void OscillateStarMeshBy(int object, float radius, float referenceRadius, float extraAmplitude) {
  eng::LockVertexDataForLimbMode(object, 0, 1);
  Oscillate(OscillationVertices, radius, referenceRadius, true, extraAmplitude);
  eng::UnlockVertexData();
}

void RestStarMesh(int object) {
  const VertexOscillationTable& t = OscillationVertices;
  eng::LockVertexDataForLimbMode(object, 0, 1);
  const int n = eng::GetVertexDataVertexCount();
  for (int i = 0; i < t.count && i < n; ++i) eng::SetVertexDataPosition(i, t.x[i], t.y[i], t.z[i]);
  eng::UnlockVertexData();
}

void OscillateStarModelMesh(int object, float radius, float referenceRadius) {
  eng::LockVertexDataForLimb(object, 1);
  Oscillate(ModelOscillationVertices, radius, referenceRadius, false);
  eng::UnlockVertexData();
}
