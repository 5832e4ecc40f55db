// The catalogue rows of the current target and of a star's bodies and moons, each -1 when it
// lies outside its table, and the targets they encode.
#pragma once

// Body row of planet ordinal k (from 1) of star host: its first row + k - 1.
int BodyRowOf(int host, int ordinal);
// Moon row of moon ordinal m (from 1) of a body row: the body's first moon + m - 1.
int MoonRowOf(int bodyRow, int ordinal);
// The body row of a planet target, and the moon row of a moon target.
int TargetBodyRow();
int TargetMoonRow();

// Planet ordinal k of the host as the target: its object number, or the disc marker for a
// first body of kind 9. Nothing changes when the row lies outside the tables.
void SelectBodyTarget(int host, int ordinal);
// Moon ordinal m of the body row as the target (the host and planet ordinal stay).
void SelectMoonTarget(int bodyRow, int ordinal);
