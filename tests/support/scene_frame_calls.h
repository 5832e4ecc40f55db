// A services table for the whole-scene update that runs nothing and writes the name of every
// call (with its arguments) into SceneFrameLog, in call order.
#pragma once
#include <string>
#include <vector>

#include "planets/scene_frame.h"

namespace testing_support {

inline std::vector<std::string> SceneFrameLog;

inline void NoteCall(const char* name) { SceneFrameLog.push_back(name); }
inline void NoteCall(const char* name, int a) { SceneFrameLog.push_back(std::string(name) + " " + std::to_string(a)); }
inline void NoteCall(const char* name, int a, int b) {
  SceneFrameLog.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
}

#define ORVEX_RECORD0(name) s.name = [] { NoteCall(#name); }
#define ORVEX_RECORD1(name) s.name = [](int a) { NoteCall(#name, a); }

inline SceneFrameServices RecordingSceneFrameServices() {
  SceneFrameServices s{};
  ORVEX_RECORD0(DrawQueuedLabels);
  ORVEX_RECORD0(DrawStarLabels);
  ORVEX_RECORD0(UpdatePlanetarySystem);
  ORVEX_RECORD1(UpdateInfallingStar);
  ORVEX_RECORD0(AttractStarWind2);
  ORVEX_RECORD0(AttractStarWind3);
  ORVEX_RECORD1(AttractCompanionWind2);
  ORVEX_RECORD1(AttractCompanionWind3);
  ORVEX_RECORD1(AttractMoonCompanionWind2);
  ORVEX_RECORD1(AttractMoonCompanionWind3);
  ORVEX_RECORD0(DrawConstellationFigures);
  ORVEX_RECORD0(DrawConstellationBoundaries);
  ORVEX_RECORD0(DrawCelestialGrid);
  ORVEX_RECORD0(FlushOrbitLines);
  ORVEX_RECORD0(FlushSkyLines);
  ORVEX_RECORD0(DrawNavigationLines);
  s.UpdateHeatHaze = [](float step) { NoteCall("UpdateHeatHaze", int(step * 100)); };
  ORVEX_RECORD0(UpdateBloomEffects);
  ORVEX_RECORD0(ResizeBloomEffects);
  ORVEX_RECORD0(DrawNebulae);
  ORVEX_RECORD0(UpdateStarField);
  s.DrawPlanetAsPoint = [](int r, int k) { NoteCall("DrawPlanetAsPoint", r, k); };
  s.DrawMoonAsPoint = [](int m, int j) { NoteCall("DrawMoonAsPoint", m, j); };
  ORVEX_RECORD0(AnimateStarCorona);
  ORVEX_RECORD0(FadeStarCorona);
  ORVEX_RECORD1(AnimateCompanionCorona);
  ORVEX_RECORD1(FadeCompanionCorona);
  ORVEX_RECORD1(AnimateMoonCompanionCorona);
  ORVEX_RECORD1(FadeMoonCompanionCorona);
  ORVEX_RECORD0(UpdateBrightnessCompensation);
  ORVEX_RECORD0(RelaxBrightnessCompensation);
  ORVEX_RECORD0(DrawClusters);
  ORVEX_RECORD0(UpdateGalaxies);
  ORVEX_RECORD0(DrawFarGalaxies);
  ORVEX_RECORD0(DrawMoveArrows);
  ORVEX_RECORD0(DrawDistanceArrows);
  ORVEX_RECORD0(DrawTimeSpeedPanel);
  ORVEX_RECORD0(DrawObjectStepButtons);
  ORVEX_RECORD0(DrawTargetCameraButtons);
  ORVEX_RECORD0(FadeMoveArrows);
  ORVEX_RECORD0(FadeDistanceArrows);
  ORVEX_RECORD0(FadeObjectStepButtons);
  ORVEX_RECORD0(FadeTargetCameraButtons);
  ORVEX_RECORD0(PollInput);
  ORVEX_RECORD0(UpdateMusicPlaylist);
  ORVEX_RECORD0(DrawDateTime);
  ORVEX_RECORD0(DrawExplorationStats);
  ORVEX_RECORD0(QueueTargetDataLabels);
  return s;
}

#undef ORVEX_RECORD0
#undef ORVEX_RECORD1

// Where the call stands in the log, -1 when it is not there; and how often it is there.
inline int CallIndex(const std::string& call) {
  for (size_t i = 0; i < SceneFrameLog.size(); ++i)
    if (SceneFrameLog[i] == call) return int(i);
  return -1;
}
inline int CallCount(const std::string& call) {
  int n = 0;
  for (const std::string& c : SceneFrameLog) n += c == call;
  return n;
}

}  // namespace testing_support
