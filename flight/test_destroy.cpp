// The destruction's test switch until the lasers fire: ORVEX_TEST_DESTROY=<kind>,<row> blows up
// that target (1 planet row, 5 moon row, 20 asteroid, 21 fragment) once, at the first flight
// step of spaceship mode, at the speed the ship's lasers would give it. Without the variable
// nothing changes.
#include <cstdio>
#include <cstdlib>

#include "flight/flight.h"
#include "flight/state.h"
#include "spaceship/state.h"

namespace {

// Read once a run: -1 not yet read, 0 nothing to do (absent, malformed or done), 1 waiting.
int g_state = -1;
int g_kind = -1, g_row = -1;

bool KnownKind(int kind) { return kind == 1 || kind == 5 || kind == 20 || kind == 21; }

}  // namespace

void RunTestDestroy() {
  if (g_state == -1) {
    g_state = 0;
    const char* text = std::getenv("ORVEX_TEST_DESTROY");
    if (!text) return;
    if (std::sscanf(text, "%d,%d", &g_kind, &g_row) == 2 && KnownKind(g_kind) && g_row >= 0) {
      g_state = 1;
    } else {
      std::fprintf(stderr, "ORVEX_TEST_DESTROY=%s: expected <kind 1, 5, 20 or 21>,<row>; nothing destroyed\n", text);
    }
  }
  if (g_state != 1) return;
  g_state = 0;
  DestroyTarget = g_row;
  DestroyTargetKind = g_kind;
  const SpaceshipDefinitionRecord& ship = SpaceshipDefinition;
  const float speed = ship.LaserPower * 5 * float(ship.LaserCount) + (g_kind == 21 ? 245 : 20);
  DestroyBody(speed);
  std::printf("test destroy: kind %d row %d at speed %g\n", g_kind, g_row, double(speed));
  std::fflush(stdout);
}
