// The frame: render, present, pump and pace.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// Renders the cameras of the sync mask and the frame's immediate drawing, presents, pumps
// the window messages (running the window procedure) and paces to the sync rate.
void Sync();
// Sync without waiting out the frame period: the loaders' progress frames, so that loading
// runs at the machine's pace while the simulation's frames keep the display's.
void SyncWithoutPacing();
// Renders and presents only: no pumping, no window procedure, no pacing. Ignored while a
// render is in progress, so a repaint reached from inside rendering never recurses.
void FastSync();
// 0 = no limit: frames follow the display's refresh (the timer paces to its rate where the
// display does not wait); otherwise a pass waits (pumping) until 1 / fps s after the previous.
void SetSyncRate(int fps);
// Clears the back buffer to black now (a camera without its backdrop draws over it).
void Cls();
// Nothing to reset: every Sync renders from the current state.
void ResetSyncFlags();
// Bit n = camera n renders. Normally 1 (camera 0 only).
void SetSyncMask(uint32_t mask);
// Renders that camera at once, alone, as a Sync with the mask set to its bit would (nothing is
// presented, no input pumped, no particle stepped), then puts the previous mask back. A camera
// with a camera effect renders into the effect, whose passes run into its output image.
void RenderCameraWithEffect(int camera);
uint32_t SyncMask();
// Frames presented during the last whole second.
int ScreenFps();

}  // namespace eng

namespace plat {

// The frame-rate limit SetSyncRate set (0 = none).
int SyncRate();
// The time Sync keeps between frames in microseconds; 0 while the display paces them (the
// last frame was swapped with its wait for the refresh) or pacing is off.
int64_t FramePeriodUs();
// Frames presented since Init (Sync and FastSync alike).
int64_t PresentedFrames();
// True while paced and a frame was presented less than one refresh period ago: a picture
// presented now would replace it before the display had shown it for a whole refresh.
bool ShownWithinRefresh();
// Calls of Sync (not FastSync) since Init.
int64_t SyncCalls();
int64_t FastSyncCalls();
// True while Sync or FastSync is rendering.
bool RenderInProgress();

// Pixels of the last finished frame as 0xAARRGGBB, rows top-down, back-buffer size.
// Empty with the Null renderer.
std::vector<uint32_t> ReadLastFrame(int& width, int& height);
// The window as the last present showed it, menu bar and menus included (window pixels,
// 0xAARRGGBB, rows top-down); empty unless test::KeepPresentedWindow was set before it.
std::vector<uint32_t> ReadPresentedWindow(int& width, int& height);
// One pixel of the last finished frame (clamped into the frame), 0xAARRGGBB; 0 with Null.
uint32_t LastFramePixel(int x, int y);

}  // namespace plat

namespace plat::test {
// Frames are paced outside the test harness; a test may turn pacing on to measure it.
void SetFramePacing(bool on);
// Every present from now on keeps the window's pixels for ReadPresentedWindow.
void KeepPresentedWindow(bool keep);
}  // namespace plat::test

namespace plat::debug {
// Called with the camera's number as RenderCameraWithEffect renders it (null: none), so that a
// test can see the scene as that camera sees it.
void SetAloneRenderProbe(void (*probe)(int camera));
}  // namespace plat::debug
