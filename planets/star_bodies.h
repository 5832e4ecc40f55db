// What the stellar-body routines share: a planet or moon row of kind 50 read from either
// table, and the numbers of its corona, flare set, marker and surface shader.
#pragma once
#include "core/services/resource_plan.h"

struct StellarBody {
  bool valid = false;
  int table = 1;  // 1 a planet row, 2 a moon row
  int row = 0;
  int ordinal = 0;  // slot among the system's stellar bodies (1 ..)
  double radius = 0, polarScale = 100;
  int colourClass = 0, red = 0, green = 0, blue = 0;
  bool whiteDwarf = false;
  double x = 0, y = 0, z = 0;  // scene position this frame
  int host = -1;  // a moon row's planet row
};

StellarBody StellarBodyOf(int row, int table);
// The corona billboard of the body in the system of that star.
int StellarBodyCorona(const StellarBody& b, int star);
// The surface shader of a stellar-body slot.
int StellarBodyShader(int ordinal);
// Flare element i and the marker glow of a row: moon rows take a block of their own.
inline int StellarBodyFlareElement(int row, int table, int element) {
  return table == 1 ? FlareElementObject(row, element) : MoonFlareElementObject(row, element);
}
inline int StellarBodyFlareTemp(int row, int table) {
  return table == 1 ? FlareTempObjects.Number(row) : MoonFlareTempObjects.Number(row);
}
inline int StellarBodyMarker(int row, int table) {
  return table == 1 ? MarkerGlowObject(row) : MoonMarkerGlowObject(row);
}
// The share c of the body's colour its point light gets at that squared distance: 0 from
// magnitude 7.5 on, and for a magnitude that is not a number.
float StellarBodyLightLevel(float absoluteMagnitude, double distanceSq);
// The loop sound's speed, 44100 / r^(1/8) Hz; 44100 for a radius not above 0.
int StellarBodySoundSpeed(double radius);
// The heat haze's "Alpha" of a body of that radius at that squared distance, at most 0.75.
float HeatHazeAlpha(double radius, double distanceSq);
