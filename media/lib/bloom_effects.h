// The bloom post-process's effect files: the camera effects of the three modes (two adaptive
// ones in three blur widths each, the plain one) and the quad that shows their picture.
#pragma once
#include <string>

namespace media {

enum class BloomMode { AdaptiveBloom, AdaptiveExposure, Plain };

// A camera effect: a bright pass (PreBloomBoost, BloomThreshold) into a quarter-size target,
// a blur from there into an eighth-size one (BloomScale, BloomPower; width 1 to 3 the blur's
// reach), and in the adaptive
// modes an exposure eased over about a second towards one taken from the picture's mean
// (PostBloomBoost, kept between 0.25 and 1); the last pass lays glow and exposure over the
// scene. The adaptive-exposure mode adds no glow.
std::string BloomCameraEffectText(BloomMode mode, int width);

// "Quad.fx": the 2 x 2 quad over the whole view showing its stage-0 picture, blended by the
// picture's alpha; "InvViewSize" is declared for the callers.
std::string BloomQuadEffectText();

}  // namespace media
