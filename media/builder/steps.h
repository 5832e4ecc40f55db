// The media builder runs a list of steps in order, each writing its part of the run folder.
// A step that needs another's results reads them from the context; the list in steps.cpp is
// the one place that says what runs and in which order.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "media/builder/sources.h"

namespace media {

struct StarCatalogue;    // the stars step's result (star_catalogue.h)
struct PlanetCatalogue;  // and its planet and moon catalogues (planet_catalogue.h)
struct NebulaCatalogue;  // the nebula step's result (nebula_catalogue.h)
struct ClusterCatalogue;  // the star-cluster step's (cluster_catalogue.h)

struct BuildContext {
  std::filesystem::path runFolder;   // the programs' working folder
  std::filesystem::path workFolder;  // the builder's own by-products (not shipped)
  DataFolders data;
  std::shared_ptr<StarCatalogue> stars;  // set by the stars step
  std::shared_ptr<PlanetCatalogue> planets;
  std::shared_ptr<NebulaCatalogue> nebulae;  // set by the nebula step
  std::shared_ptr<ClusterCatalogue> clusters;  // set by the star-cluster step
};

struct MediaStep {
  const char* name;
  void (*run)(BuildContext& context);
};

// Every step, in the order they run.
const std::vector<MediaStep>& MediaSteps();

// Writes dat0001/dat<number>.orv holding the members in order.
void WriteNumberedPack(const BuildContext& c, int number, const std::vector<std::string>& members);

// The steps of this build.
void WriteRunFolder(BuildContext& context);
void WriteStarPacks(BuildContext& context);
void WriteNebulaPacks(BuildContext& context);
void WriteClusterPacks(BuildContext& context);
void WriteGalaxyPacks(BuildContext& context);
void WriteConstellationPacks(BuildContext& context);
void WriteDialogPictures(BuildContext& context);
void WriteSoundPacks(BuildContext& context);
void WriteSolarSystemPacks(BuildContext& context);
void WriteBodyMapPacks(BuildContext& context);
void WriteAtmospherePacks(BuildContext& context);
void WriteNearStarPacks(BuildContext& context);
void WriteSystemMapPacks(BuildContext& context);
void WriteUserManuals(BuildContext& context);
void WriteColourPickerPack(BuildContext& context);
void WriteRedTargetPack(BuildContext& context);
void WriteLocalSelectorPack(BuildContext& context);
void WriteSmokePack(BuildContext& context);
void WriteGuiButtonsPack(BuildContext& context);
void WriteSpaceshipFiles(BuildContext& context);
void WriteScreenQuadPacks(BuildContext& context);
void WriteBloomPacks(BuildContext& context);
void WriteFarGalaxyPack(BuildContext& context);
void WriteShipMediaPacks(BuildContext& context);
void WriteAsteroidsGamePacks(BuildContext& context);

}  // namespace media
