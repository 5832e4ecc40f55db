// Effect containers (the //@ directives of the effect packs): whatever a pack's member holds,
// the parser says no with a reason or gives at least one technique with at least one pass,
// at most 16 switches, each naming a define of letters, digits and underscores and an element
// of 0 to 15.
#include <string>

#include "platform/engine/effects.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget(
      "effect_containers",
      {{},
       {{"switched", "//@effect\n//@param mat4 shadow\n//@switch SHADOW shadow 10\n//@stage 0 clamp linear\n"
                     "//@technique main\n//@pass blend=one,one cull=back\n//@common\nuniform mat4 shadow;\n"
                     "//@fragment\nvoid main() {\n#ifdef SHADOW\n  fx_FragColour = shadow[0];\n#endif\n}\n"},
        {"two_passes", "//@effect\n//@param float k 1\n//@technique t\n//@vertex\nvoid main() {}\n//@pass\n//@fragment\n"
                       "void main() {}\n//@pass depthwrite=0\n//@fragment\nvoid main() {}\n"}}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  plat::EffectSource source;
  std::string reason;
  if (!plat::ParseEffect(input, source, reason)) {
    FUZZ_CHECK(!reason.empty(), "a refusal says why");
    return 0;
  }
  FUZZ_CHECK(!source.techniques.empty(), "a technique");
  for (const plat::EffectTechnique& t : source.techniques) FUZZ_CHECK(!t.passes.empty(), "each technique has a pass");
  FUZZ_CHECK(source.switches.size() <= 16, "at most 16 switches");
  for (const plat::EffectSwitchSpec& s : source.switches) {
    FUZZ_CHECK(s.element >= 0 && s.element <= 15, "an element of a matrix");
    FUZZ_CHECK(!s.define.empty() && s.define.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
                                        std::string::npos,
               "a define's name");
  }
  return 0;
}
