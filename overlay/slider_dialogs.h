// The in-scene slider dialogs' panel, for the loop that runs it and for its benchmark.
#pragma once
#include "core/services/shared_types.h"

enum class SliderDialog { kAmbientLight, kParticles, kCameraFov, kVolume, kShadows, kLights, kMaxAsteroids, kInitialAsteroids };

struct SliderRow;

// One dialog between its start steps (the constructor: the setting's start value and knob, the
// dimming, the panel sprite) and its end steps (Finish). DrawPass is one pass's drawing and
// drag at the polled pointer, without the input poll and the present.
class SliderPanel {
 public:
  explicit SliderPanel(SliderDialog dialog);
  void DrawPass();
  void Finish();
  bool InAccept(int x, int y) const;  // the Accept button's box, edges included
  float KnobX() const { return kx_; }
  double Value() const { return value_; }
  bool Dragging() const { return dragging_; }

 private:
  const SliderRow* row_;
  bool shadow_;
  int cx_ = 0, ty_ = 0, sx0_ = 0, bw_ = 0, tl_ = 0;
  float kx_ = 0;
  double value_ = 0;
  bool dragging_ = false;
};

// The shadow dialog's hint under the panel by layers, in English (0) or Spanish, and its
// colour: redder with more layers.
const char* ShadowHintText(int layers, int language);
PaletteColour ShadowHintColour(int layers);
// The ambient level on the entered system's star (one with planets), or on the ship outside
// every system.
void ApplyAmbientLevel(int level);
