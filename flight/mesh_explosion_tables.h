// The per-triangle tables shared by every mesh explosion (grown, never shrunk).
#pragma once
#include <vector>

inline std::vector<float> ExplosionSpinRates;
inline std::vector<float> ExplosionTriangleSpeeds;
