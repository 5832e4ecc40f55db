// The catalogue rows of the current target, each -1 when it lies outside its table.
#pragma once

// The body row of a planet target (its host's first row + ordinal - 1).
int TargetBodyRow();
// The moon row of a moon target (its body's first moon + ordinal - 1).
int TargetMoonRow();
