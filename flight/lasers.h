// The lasers' hit test and the tests it is made of.
#pragma once

// The lasers the ship fires with: its laser count, 0 to 6.
int LaserCountUsed();
// The line through the scene origin and p passes within r of c (single precision); a p at the
// origin gives no line and hits nothing.
bool RaySphereHit(const float p[3], const float c[3], float r);
// No other object covers the view centre of the ship's view nearer than the target (kind 1
// planet row, 5 moon row, 20 asteroid, 21 fragment) at that squared distance from the origin.
// The ship view's projection (ProjectTargetsToShipView) must be this step's.
bool IsTargetUnobstructed(int kind, int index, float distanceSq);
// The first planet, moon, asteroid or fragment on the ship's heading and unhidden becomes
// DestroyTarget, and its health is lowered; LaserHitFound says whether one was.
void TestLaserHits();
