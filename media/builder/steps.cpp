/*
 * Holds the build's running order as one table of labelled function pointers, and a helper that
 * turns ready-made member strings into a single numbered pack.
 */
#include "media/builder/steps.h"

#include <cstdio>

#include "media/lib/pack_writer.h"

namespace media {

const std::vector<MediaStep>& MediaSteps() {
  // Built on the first call and shared by reference afterwards. The stars entry must stay ahead of
  // the maps of other systems: that step reads context.planets, and while it is null only prints a
  // notice and writes no maps.
  static const std::vector<MediaStep> steps = {
      {"run folder", WriteRunFolder},
      {"stars", WriteStarPacks},
      {"maps of other systems", WriteSystemMapPacks},
      {"nebulae", WriteNebulaPacks},
      {"star clusters", WriteClusterPacks},
      {"galaxies", WriteGalaxyPacks},
      {"constellations", WriteConstellationPacks},
      {"dialog pictures", WriteDialogPictures},
      {"sounds and music", WriteSoundPacks},
      {"solar system", WriteSolarSystemPacks},
      {"body maps", WriteBodyMapPacks},
      {"atmospheres", WriteAtmospherePacks},
      {"near stars", WriteNearStarPacks},
      {"user manuals", WriteUserManuals},
      {"colour picker", WriteColourPickerPack},
      {"red target", WriteRedTargetPack},
      {"local selector", WriteLocalSelectorPack},
      {"smoke", WriteSmokePack},
      {"on-screen buttons", WriteGuiButtonsPack},
      {"spaceship", WriteSpaceshipFiles},
      {"screen-colour quad", WriteScreenQuadPacks},
      {"bloom", WriteBloomPacks},
      {"far galaxies", WriteFarGalaxyPack},
      {"spaceship media", WriteShipMediaPacks},
      {"asteroids game", WriteAsteroidsGamePacks},
  };
  return steps;
}

void WriteNumberedPack(const BuildContext& c, int number, const std::vector<std::string>& members) {
  PackWriter writer;
  for (const std::string& m : members) writer.Add(m);
  // The longest int takes 11 characters, so with "dat", ".orv" and the terminator 19 bytes are
  // enough. The number is not padded: 937 gives dat937.orv.
  char name[24];
  std::snprintf(name, sizeof name, "dat%d.orv", number);
  WritePack(c.runFolder / "dat0001" / name, writer);
}

}  // namespace media
