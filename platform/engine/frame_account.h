// A per-pass account of one frame, for finding overdraw: which passes drew, how many pixels
// each touched and how much CPU time each cost (with llvmpipe most of a frame's CPU time is
// the rasteriser's threads, so the time is the whole process's).
//
// Off by default, and then each hook below is one test of a flag. Switched on for the next
// frame by plat::debug::AccountNextFrame, or for one frame a second by the ORVEX_FRAME_ACCOUNT
// environment variable, which writes the account to plat.log. While a frame is accounted the
// renderer waits for the GL at every pass boundary, so that frame itself runs slower.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat::account {

enum class Pass : int {
  Clear,       // colour and depth clears of the cameras
  Upload,      // texture uploads from CPU pixels (the marker overlay)
  Background,  // the sprites of a camera's background step
  Objects,     // the 3D object pass
  Particles,
  Overlay,     // sprites over the scene and the frame's immediate list (lines, texts)
  ImageCopy,   // image cameras: their picture copied into the image
  Effect,      // camera effects' passes
  Present,     // the back buffer into the window, and the swap
  Count
};

struct PassAccount {
  int draws = 0;        // GL draw calls, clears and copies
  int64_t pixels = 0;   // fragments that passed their tests, cleared or copied pixels, uploaded texels
  double cpuMs = 0;     // process CPU time, all threads
  double wallMs = 0;
};

// One object's draws in the object pass: vertices submitted (indices times instances),
// fragments shaded and fragments that passed, and the calling thread's CPU time for its draws (the state, the
// vertex shading and the binning llvmpipe does there; its fragments are shaded later on the
// rasteriser's threads, within the pass's time). Objects drawn as instances of one call count
// for the first of them.
struct ObjectAccount {
  int object = 0;
  int draws = 0;
  int64_t vertices = 0;
  int64_t fragments = 0;  // shaded, where the GL counts them (0 otherwise)
  int64_t pixels = 0;
  double cpuMs = 0;
};

struct FrameAccount {
  int64_t frame = -1;  // the presented frame it belongs to; -1 = none yet
  int width = 0, height = 0;  // the back buffer
  // Of the last whole second before it: frames presented, and of those the ones swapped
  // into the window (an unchanged picture is not swapped again).
  int framesPerSecond = 0, swapsPerSecond = 0;
  PassAccount passes[int(Pass::Count)];
  std::vector<ObjectAccount> objects;  // of every camera's object pass, in first-drawn order
  const PassAccount& operator[](Pass p) const { return passes[int(p)]; }
  // The object's line, or null when it drew nothing.
  const ObjectAccount* Object(int number) const;
  // Pixels drawn, cleared and copied (uploads left out) over the back buffer's pixels.
  double Overdraw() const;
};

const char* PassName(Pass p);

// True while this frame is being accounted.
bool On();
// Called by the renderer at the start and the end of a frame's rendering and presenting.
void BeginFrame(int64_t frame, int width, int height);
void EndFrame(int framesPerSecond, int swapsPerSecond);

// Work of a pass between construction and destruction; scopes nest (an upload inside the
// background step counts for the upload alone).
class Scope {
 public:
  explicit Scope(Pass p) : active_(On()) {
    if (active_) Enter(p);
  }
  ~Scope() {
    if (active_) Leave();
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  static void Enter(Pass p);
  static void Leave();
  bool active_;
};

// Work that no fragment count sees: clears, copies and uploads, in pixels (one call each).
void Count(Pass p, int64_t pixels);
// Called before each GL draw call of the pass now open.
void BeforeDraw();

// The draws of one object inside the object pass, between construction and destruction: their
// fragments go to the object's line as well as to the pass, and the calling thread's time.
class ObjectDraw {
 public:
  ObjectDraw(int object, int64_t vertices) : active_(On()) {
    if (active_) Enter(object, vertices);
  }
  ~ObjectDraw() {
    if (active_) Leave();
  }
  ObjectDraw(const ObjectDraw&) = delete;
  ObjectDraw& operator=(const ObjectDraw&) = delete;

 private:
  static void Enter(int object, int64_t vertices);
  static void Leave();
  bool active_;
};

// One line per pass that did something, then the objects that cost most CPU.
std::string Describe(const FrameAccount& account);

}  // namespace plat::account

namespace plat::debug {

// Accounts the next frame that is presented.
void AccountNextFrame();
// The last accounted frame.
const account::FrameAccount& LastFrameAccount();

}  // namespace plat::debug
