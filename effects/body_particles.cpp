// The body-particle streams that flow between the two stars of a close binary (moon rows with
// a close-up model). The planet loader keeps per-row settings for them, but nothing says how
// those settings move a particle, how one looks or which pictures it takes, so no stream is
// drawn: these keep the callers' places and do nothing. The callers keep the stream's marks
// (BodyParticleFlag, StarBodyParticleMark) and slot numbers as ever.
#include "effects/effects.h"

void LoadBodyParticles(int, int, int) {}
void UpdateBodyParticles(int, int, int) {}
void RemoveBodyParticles(int, int) {}
