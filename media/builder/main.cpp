// The media builder: writes the run folder's data at build time.
//   orvex_media --run <run folder> --work <folder for by-products>
//               [--kstars <kstars-data folder>] [--stellarium <stellarium star folder>]
//               [--stellarium-data <stellarium-data folder>] [--xplanet <xplanet folder>]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "media/builder/steps.h"
#include "media/lib/media_error.h"

int main(int argc, char** argv) {
  media::BuildContext context;
  context.data.kstars = "/usr/share/kstars";
  context.data.stellarium = "/usr/share/stellarium/stars/default";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    std::string value = argv[i + 1];
    if (option == "--run") context.runFolder = value;
    else if (option == "--work") context.workFolder = value;
    else if (option == "--kstars") context.data.kstars = value;
    else if (option == "--stellarium") context.data.stellarium = value;
    else if (option == "--stellarium-data") context.data.stellariumData = value;
    else if (option == "--xplanet") context.data.xplanet = value;
    else {
      std::fprintf(stderr, "orvex_media: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (context.runFolder.empty() || context.workFolder.empty()) {
    std::fprintf(stderr, "usage: orvex_media --run <folder> --work <folder> [--kstars <folder>] "
                         "[--stellarium <folder>] [--stellarium-data <folder>] [--xplanet <folder>]\n");
    return 2;
  }
  for (const media::MediaStep& step : media::MediaSteps()) {
    auto start = std::chrono::steady_clock::now();
    try {
      step.run(context);
    } catch (const media::MediaError& e) {
      std::fprintf(stderr, "orvex_media: %s: %s\n", step.name, e.what());
      return 1;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("orvex_media: %s (%.0f ms)\n", step.name, ms);
  }
  return 0;
}
