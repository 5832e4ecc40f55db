// The asteroids game's stage end: its report's lines and its latches.
#pragma once
#include <string>
#include <vector>

// One line of the stage-end report: its line number (the screen row) and its text.
struct StageEndLine {
  int line;
  std::string text;
};
// The stage is lost: the defended planet or moon destroyed, or the hull at 0 or below.
bool StageLost();
// The report's lines as the screen shows them, the continue line last.
std::vector<StageEndLine> StageEndLines(bool lost);
