// The engine groups' numbers and the shape of a flame for its control, shared by the flames,
// their tests and their benchmark.
#pragma once

// Main, retro, then the thruster groups RU, RR, RD, LU, LL, LD.
inline constexpr int kEngineGroups = 8;
// The group's engines, 0 to 6 (a negative count is none); its first object (the first flame).
int EngineGroupCount(int group);
int EngineGroupFirstObject(int group);

// A flame's scales (percent) for its control c against the group's maximum M and its size s:
// the quotient c / M (0 when M is not above 0), the cross-section and length of the flame, the
// glow, and the two glow copies.
struct FlameShape {
  float quotient, across, length, glow, copies[2];
};
FlameShape ShapeOfFlame(float control, float maximum, float size);

// The flame model (the member of dat60080 after its placeholder) as the object; missing from the
// pack, the object stays absent.
void LoadFlameModel(int object);
// Unless the image exists: the member of the pack after its placeholder and `skipped` more,
// loaded as the image with the flag.
void LoadPackImageOnce(const char* pack, const char* placeholder, int skipped, const char* member, int image,
                       int flag);
