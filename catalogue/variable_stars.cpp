// The built-in variable-star table laid over the catalogue, and the absolute-magnitude range
// each variable star swings through.
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"

void InitVariableStars() {
  for (int k = 0; k < VariableStarTableRows; ++k) {
    const VariableStarRow& row = VariableStarTable[k];
    if (row.star < 0 || row.star >= kStarCount) continue;
    StarCatalog.visualMagnitude[row.star] = row.visualMagnitude;
    VariableAmplitude[row.star] = row.amplitude;
  }
}

void ComputeVariableRanges() {
  for (ItemCursor = 0; ItemCursor < kStarCount; ++ItemCursor) {
    const int i = ItemCursor;
    if (StarCatalog.variableType[i] < 1) {
      MagnitudeSwing[i] = 0;
      VariableAmplitude[i] = 0;
      BrightPhaseMagnitude[i] = 0;
      continue;
    }
    double l = 5 * std::log10(double(3.2616f) / StarCatalog.distance[i]) + 5;
    double m = StarCatalog.visualMagnitude[i];
    double bright = m + l;
    StarAbsoluteMagnitude[i] = bright;
    float faintApparent = float(m + VariableAmplitude[i]);
    float faint = float(l + faintApparent);
    MagnitudeSwing[i] = float(faint - bright);
    BrightPhaseMagnitude[i] = float(bright);
  }
}
