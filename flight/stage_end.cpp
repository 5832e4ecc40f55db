// The end of a stage of the asteroids game: judged won or lost, its report shown, and on the
// release of the space key the next, larger stage built or the game ended, with spaceship
// mode too after a crash or a breached hull. It keeps its state between steps, so the frame
// loop runs on while it waits.
//
// Contents
//   StageLost, StageEndLines
//   NextStageSize
//   ShowStageEnd
#include "flight/stage_end.h"

#include <algorithm>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/input.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

constexpr int kReportFont = 12;
constexpr int kTextScore = 172, kTextTitle = 173, kTextHighScore = 177, kTextNewHighScore = 178, kTextGameOver = 179,
              kTextStageCompleted = 181;
constexpr int kStageStep = 5;

bool PlanetRow(int r) { return r >= 0 && r < kPlanetRows; }
bool MoonRow(int m) { return m >= 0 && m < kMoonRows; }

std::string Number(double value) { return FormatLocaleNumber(0, value); }

// The defended body (or the ship) and its health in percent.
std::string BodyLine() {
  if (DefendedBodyKind == 1 && PlanetRow(DefendedBody))
    return std::string(PlanetCatalog.shortName[DefendedBody]) + " " + Number(PlanetIntegrity[DefendedBody]) + "%";
  if (DefendedBodyKind == 5 && MoonRow(DefendedBody))
    return std::string(MoonCatalog.shortName[DefendedBody]) + " " + Number(MoonIntegrity[DefendedBody]) + "%";
  return std::string(SpaceshipDefinition.CurrentSpaceshipName) + " " + Number(HullIntegrity) + "%";
}

int LineY(int n) { return n * HudLineHeight + ViewCentreY / 10; }

void DrawLines(const std::vector<StageEndLine>& lines, size_t from, size_t to) {
  SetTextColour(255, 0, 0, 255);
  BeginTextSprite();
  for (size_t k = from; k < to && k < lines.size(); ++k)
    DrawScreenText(lines[k].text.c_str(), ViewCentreX, kReportFont, LineY(lines[k].line), 1);
  EndTextSprite();
}

// Below 5 the next stage has 5; then 5 more each stage, at most the table's 50.
int NextStageSize(int count) { return count < kStageStep ? kStageStep : std::min(count + kStageStep, int(PlanAsteroids)); }

}  // namespace

bool StageLost() {
  if (DefendedBodyKind == 1 && PlanetRow(DefendedBody) && PlanetDestroyed[DefendedBody]) return true;
  if (DefendedBodyKind == 5 && MoonRow(DefendedBody) && MoonDestroyed[DefendedBody]) return true;
  return HullIntegrity <= 0;
}

std::vector<StageEndLine> StageEndLines(bool lost) {
  std::vector<StageEndLine> lines;
  lines.push_back({5, MessageTexts[kTextTitle]});
  if (lost)
    lines.push_back({7, MessageTexts[kTextGameOver]});
  else
    lines.push_back({7, std::string(MessageTexts[kTextStageCompleted]) + std::to_string(AsteroidStage)});
  lines.push_back({9, BodyLine()});
  lines.push_back({11, std::string(MessageTexts[kTextScore]) + Number(AsteroidScore)});
  if (lost) {
    if (AsteroidScore > AsteroidHighScore)
      lines.push_back({12, MessageTexts[kTextNewHighScore]});
    else
      lines.push_back({12, std::string(MessageTexts[kTextHighScore]) + Number(AsteroidHighScore)});
  }
  lines.push_back({14, LanguageFlag == 0 ? "- Press space to continue -" : "- Pulsa espacio para continuar -"});
  return lines;
}

void ShowStageEnd() {
  if (ShipOnSurface) {
    ShipOnSurface = 0;
    StageEndShipCrashed = 1;
    ShipHudShown = 0;
  }
  if (HullBreached) {
    HullBreached = 0;
    StageEndHullBreached = 1;
    ShipHudShown = 0;
  }
  const bool lost = StageLost();
  if (SpaceshipOptions.showAsteroidsReport) {
    const std::vector<StageEndLine> lines = StageEndLines(lost);
    DrawLines(lines, 0, lines.size() - 1);
    DrawLines(lines, lines.size() - 1, lines.size());
  }
  // A press is kept while the key is down; the stage ends in the first step it is up again.
  if (eng::SpaceKey()) {
    StageEndSpacePressed = 1;
    return;
  }
  if (!StageEndSpacePressed) return;
  StageEndSpacePressed = 0;
  RemoveAsteroidsGame();
  if (!lost) {
    AsteroidCount = NextStageSize(AsteroidCount);
    FragmentCount = 4 * AsteroidCount;
    StartAsteroidsGame(DefendedBody, DefendedBodyKind);
    MouseCombatMode = 1;
    return;
  }
  // One stop of spaceship mode for a crash, a breach or both.
  if (StageEndShipCrashed || StageEndHullBreached) {
    StageEndShipCrashed = StageEndHullBreached = 0;
    StopSpaceshipMode();
  }
  if (AsteroidScore > AsteroidHighScore) AsteroidHighScore = AsteroidScore;
}
