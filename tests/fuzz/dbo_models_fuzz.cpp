// .dbo models: whatever the bytes hold, the reader either refuses them with a reason or gives
// a model the writer takes back as it is (writing it again gives the same bytes and the same
// model); the engine loads the same bytes into an object exactly when the reader takes them
// and they hold a limb.
#include <string>
#include <vector>

#include "platform/engine/dbo_format.h"
#include "platform/engine/engine.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string SeedModel(int frames) {
  plat::dbo::Model m;
  plat::dbo::Limb root;
  root.name = "root";
  plat::dbo::Limb body;
  body.name = "body";
  body.parent = 0;
  body.fvf = 0x112 | 0x040;
  body.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  body.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  body.colours = {0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
  body.uv0 = {0, 0, 1, 0, 0, 1, 1, 1};
  body.indices = {0, 1, 2, 0, 2, 3};
  body.textures = {"plano.png", ""};
  m.limbs = {root, body};
  for (int f = 0; f < frames; ++f) m.frames.push_back({plat::dbo::kIdentity, plat::dbo::kIdentity});
  std::vector<uint8_t> bytes;
  std::string reason;
  plat::dbo::Write(m, bytes, reason);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("dbo_models", {{}, {{"still.dbo", SeedModel(0)}, {"animated.dbo", SeedModel(3)}}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::dbo::Model model;
  std::string reason;
  bool read = plat::dbo::Read(data, size, model, reason);
  FUZZ_CHECK(read || !reason.empty(), "a refusal says why");
  if (read) {
    std::vector<uint8_t> written;
    FUZZ_CHECK(plat::dbo::Write(model, written, reason), "the writer takes what the reader gave: " + reason);
    plat::dbo::Model again;
    FUZZ_CHECK(plat::dbo::Read(written.data(), written.size(), again, reason), "the written model reads");
    std::vector<uint8_t> rewritten;
    plat::dbo::Write(again, rewritten, reason);
    FUZZ_CHECK(rewritten == written, "the same model again");
  }
  // Bytes without the magic are other formats, the model importer's business.
  if (plat::dbo::IsDbo(data, size)) {
    eng::ClearErrorNumber();
    bool loaded = eng::LoadObjectFromMemory(data, size, 1, "media\\model.dbo");
    // A model without limbs has nothing to show: the engine refuses it too.
    FUZZ_CHECK(loaded == (read && !model.limbs.empty()), "the engine loads exactly what the reader takes");
    FUZZ_CHECK(eng::ObjectExists(1) == (loaded ? 1 : 0), "an object only for a model");
    eng::DeleteObject(1);
  }
  return 0;
}
