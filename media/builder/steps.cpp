#include "media/builder/steps.h"

namespace media {

const std::vector<MediaStep>& MediaSteps() {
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

}  // namespace media
