// The core's services that every subsystem calls: the marker overlay, the boot log and the
// loading box, screen text, number formats, media packs and data files, the settings
// records, line batches, immediate drawing, the mesh builder and the maths helpers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/default_settings.h"
#include "core/services/nav_batches.h"
#include "core/services/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"

// ---- Marker overlay ----
// Takes the pixels of image 1 for plotting (pixels, pitch, bytes per pixel); none when the
// image does not exist.
void LockMarkerSurface();
// Bytes per pixel of a Direct3D surface format code; 0 for codes outside 20 to 35.
int GetFormatBytesPerPixel(int format);
// The locked surface holds the pixel (32-bit pixels only).
inline bool MarkerSurfaceHolds(int x, int y) {
  const MarkerSurfaceState& s = MarkerSurface;
  return s.pixels && s.bytesPerPixel == 4 && x >= 0 && y >= 0 && x < s.view.width && y < s.view.height;
}
// Writes one pixel into the locked surface and lists it in MarkerPixels; nothing happens
// outside the surface or once the list is full.
inline void PlotMarkerPixel(int x, int y, uint32_t colour) {
  const MarkerSurfaceState& s = MarkerSurface;
  MarkerPixelList& list = MarkerPixels;
  if (!MarkerSurfaceHolds(x, y)) return;
  if (list.count < 0 || list.count >= kMarkerPixelCapacity) return;
  *reinterpret_cast<uint32_t*>(s.pixels + ptrdiff_t(s.pitch) * y + ptrdiff_t(s.bytesPerPixel) * x) = colour;
  s.view.Wrote(x, y);
  list.x[list.count] = x;
  list.y[list.count] = y;
  ++list.count;
}

// ---- Key poller ----
// The poller's first state (no key counts as changed at the first poll) and its listener.
void InitKeyPoller();
void CreateKeyListener();
// Pumps the window messages, reads the keyboard state and tells the listeners about every
// virtual key whose byte changed.
void PollKeys();
// Takes and dispatches every waiting window message, unless FastSyncNext is set.
void PumpMessages();

// ---- Boot log and loading screen ----
// Appends the line of the tag in BootLogTag to bootlog.txt.
void LogBootStep();
// Appends bytes to bootlog.txt; the run's first write empties what the previous run left.
// A boot log that cannot be written (a link or a read-only file at its name) is left alone
// for the rest of the run, after one line in the engine layer's log.
void AppendBootLog(const char* bytes, size_t count);
// Copies the tag into BootLogTag and logs it.
void LogBootTag(const char* tag);
// The same, only while StartupPhase is 1: the settings and display steps log at start-up.
void LogStartupTag(const char* tag);
void ShowLoadingProgress(int percent);

// ---- Screen text ----
void SetTextColour(int r, int g, int b, int alpha);
// Font slot 1-20 in "Arial" of that many points at the screen's resolution; bold = 1.
void CreateScreenFont(int slot, int points, int bold);
void BeginTextSprite();
void EndTextSprite();
// Alignment 0 starts the text at x, 1 centres it on x, 2 ends it at x; a one-pixel black
// shadow goes under it. Drawn between BeginTextSprite and EndTextSprite.
void DrawScreenText(const char* text, int x, int slot, int y, int alignment);
// The shadow pass alone, at the given position.
void DrawScreenTextShadow(const char* text, int x, int slot, int y, int alignment);
// Tests: while set, each DrawScreenText call is handed to it first, fonts made or not.
struct ScreenTextCall {
  std::string text;
  int x, slot, y, alignment;
  TextColourState colour;
};
inline std::function<void(const ScreenTextCall&)> ScreenTextRecorder;
// A one-pixel outline in FrameColour over a black one shifted by (1, 1).
void DrawShadowRect(int left, int top, int right, int bottom);
// The decimal and thousands separators, digit count, leading zero and negative order of the
// user's locale into NumberFormat.
void ReadLocaleFormat();
// The value with the locale's separators and that many decimals (one more while the
// scientific data are shown). The text stays valid until the next call of either.
const char* FormatDataNumber(int decimals, double value);
const char* FormatLocaleNumber(int decimals, double value);

// ---- Media packs and data files ----
// Every name below is relative to the working folder (BaseFolder in front when it is at
// least four characters long). A pack's members are taken strictly in order; the name given
// for a member only names the file written (and so the format of the load).
void OpenPack(const char* packName, int fileNumber);
// Takes the next member into memory. False when the pack has stopped: it could not be opened,
// or a member ran past its end (reported once; the loader's remaining members are skipped).
bool TakePackMember(int fileNumber, std::vector<uint8_t>& bytes);
// The same, handing out where the member's bytes are, to be read on another thread.
bool TakePackMemberPlace(int fileNumber, plat::FilePlace& place);
// Writes the next member of the pack open as fileNumber to the named file (folders created),
// through the safe writer: a link or other kind at the name is refused and reported.
void PackExtract(const char* fileName, int fileNumber);
// The same as a new file (the entries of a folder made fresh): whatever stands at the name
// already refuses the write, reported.
void PackExtractNew(const char* fileName, int fileNumber);
// Steps over the next member of the pack open as file 1.
void PackSkip(const char* fileName);
// Steps over the next member of the pack open as file 16.
void PackSkipFile16();
void PackLoadImage(const char* fileName, int image, int imageFlag);
void PackLoadImageFrom(const char* fileName, int fileNumber, int image, int imageFlag);
// Members taken now, one after another as PackLoadImage takes them, and loaded into their
// images by Load together, in the order taken: their pictures decode at once.
class PackImageBatch {
 public:
  void Take(int fileNumber, int image, int imageFlag);
  void Load() { images_.Finish(); }

 private:
  eng::ImageBatch images_;
};
void PackLoadObject(const char* fileName, int object);
void PackLoadObjectFrom(const char* fileName, int object, int fileNumber);
void LoadEffectFile(const char* fileName, int effect);
void LoadCameraEffectFile(const char* fileName);
void DeleteDataFile(const char* fileName);
int DataFileExists(const char* fileName);
void ReadRawFile(const char* fileName, void* destination, size_t elementSize, size_t elementCount);
// The next member of the pack open as fileNumber read into a fixed-width table straight from
// the pack, with no file written: as ReadRawFile reads the member's file, and told by `name`.
void ReadRawPackMember(const char* name, int fileNumber, void* destination, size_t elementSize, size_t elementCount);
// The bytes of a fixed-width table (got of them, more following when `longer`) taken whole into
// destination: a short table is reported and not taken, a longer one taken to its length.
void TakeRawBytes(const char* name, const unsigned char* bytes, size_t got, bool longer, void* destination,
                  size_t want);
void LoadMusicFile(const char* fileName, int music);
bool TryMakeImageMemblock(int memblock, int image);
// The first memblock number of the pool (1 to 255) neither existing nor marked in
// MemblockInUse, marked and returned; numbers found existing are marked on the way. None free:
// "Memory low." (when warnings are on) and -1.
int FindFreeMemblock();
// A zeroed memblock of size bytes, respectively the mesh copied into one, marked in
// MemblockInUse; a refusal is reported (when warnings are on) and false, and only a memblock
// this call made is deleted and unmarked.
bool TryMakeMemblock(int memblock, int size);
bool TryMakeMemblockFromMesh(int memblock, int mesh);
// The leftovers of packs and round trips; the selection imports keep the selection markers,
// which the imports of the other families and their caller still need.
void CleanTempFiles(bool keepSelectionMarkers = false);
// The name with BaseFolder in front when that is at least four characters long.
std::string DataPath(const char* fileName);
// Bad data met by a loader: a line in the layer log and in bootlog.txt, and with warnings
// on a "WARNING:" message box. Texts in Windows-1252, chosen by LanguageFlag. A fault of the
// start-up met before the extra settings are read holds its box until they are.
void ReportDataFault(const std::string& english, const std::string& spanish);
// The held boxes shown when the warnings are on (dropped otherwise).
void ShowHeldStartupWarnings();
// The fault's lines alone (the layer log and bootlog.txt), for a caller that tells the user
// itself.
void LogDataFault(const std::string& english);
// Replaces a data file whole through the safe writer (text: its line ends as CR LF). A write
// that is refused or fails leaves the old file as it was and is reported as a data fault,
// once a run for each file and reason.
bool SaveDataFile(const char* fileName, std::string_view bytes);
bool SaveTextDataFile(const char* fileName, std::string_view text);

// ---- Dialog programs and the settings pass (bodies in core/) ----
// Each starts its program from the program folder without arguments and waits until it has
// ended; the program's answer files are removed first. A program that cannot be started is
// reported under "Error:" and counts as closed without an answer.
// controls.bin, credits.bin, config.bin or a selector (brightpick.bin, cloudpick.bin,
// swarmpick.bin, spiralpick.bin).
void RunDialogProgram(const char* program);
// clockset.bin, which answers in config\fecha.sol.
void RunDateDialog();
// The whole round trip of Main.bin: the settings read and snapshot, the name lists taken out
// of the packs for its run, the wait for released input and ApplySettings.
void RunMenuProgram();
// The name lists the program reads (Main.bin all nine, a selector its own and the four
// constellation lists), taken out of their packs into dat0001\lists\, and removed again.
void ExtractNameLists(const char* program);
void DeleteNameLists();
// Brings the simulator in line with config\config.sol: at start-up everything, later the
// records that changed and those applied on every pass.
void ApplySettings();

// ---- Music ----
// One step of the music rotation at FrameTime (body in core/).
void UpdateMusicPlaylist();
// Next Song: every track stopped and deleted, and the rotation set to start its next track.
void SkipToNextSong();

// ---- Product page ----
// Opens the product page of config\prodpage.sol in the user's language, if one is set and
// it is an http:// or https:// address (anything else is reported and not opened).
void OpenProductPage();

// ---- Settings files ----
inline constexpr const char* kSettingsPath = "config\\config.sol";
inline constexpr const char* kExtraSettingsPath = "config\\ConfigV13.sol";
// Reads the 56 records of config/config.sol into SettingsRecords and applies the quality
// caps. A missing, short or damaged file is reported; its unreadable records take their
// defaults and a copy of the file is kept as config/config.sol.damaged.
void ReadSettingsFile(const char* path);
// Applies the caps and replaces the file atomically with 56 records of four characters
// and CR LF (336 bytes).
void WriteSettingsFile(const char* path);
// Stores a number record: its digits, blanks up to four characters, the line feed.
void SetNumberRecord(int record, int value);
// The record holds exactly the four-character token (the line feed included).
bool RecordIs(int record, const char* token);
// The record's text differs from its previous copy (whole-text comparison).
bool RecordChanged(int record);
// The number at the start of the record, read as atoi reads it.
int RecordNumber(int record);
// Copies the record into its previous copy, or stores the one-character text "X" there.
void KeepRecordAsApplied(int record);
void MarkRecordChanged(int record);
void ReadConfigV13(const char* path);
void WriteConfigV13();
// Check for Updates: the newest version from the update server against ours, told in a box;
// an outdated version opens the download page. The server is ORVEX_UPDATE_SERVER when set,
// else the project's https address (no trailing "/").
void CheckForUpdates();
std::string UpdateServer();
// The address config\url.txt gives: four decimal digits N (1 ... 2048, no more than the bytes
// after them), then N characters; empty for anything else.
std::string DownloadAddressOf(const std::string& bytes);
// The address may be opened: https on the server's own host.
bool OpensFromServer(const std::string& address, const std::string& server);

// ---- Sound ----
// Sets the volume of everything that plays from MasterVolume.
void ApplyMasterVolume();
// Positions the 3D sound at (x, y, z) moved `distance` towards the origin (the listener).
void PlaceSound3D(int sound, float x, float y, float z, float distance);
// The star loop sound as 3D sound 20 + n, at volume 0.
void LoadStarSound(int n);

// ---- Line and point batches ----
// One segment (two vertices of the colour 0xAARRGGBB); dropped when the batch is full.
void AddOrbitLine(uint32_t colour, float x1, float y1, float z1, float x2, float y2, float z2);
void AddSkyLine(uint32_t colour, float x1, float y1, float z1, float x2, float y2, float z2);
// AddNavLine and AddNavPoint: core/services/nav_batches.h.
void FlushOrbitLines();
void FlushSkyLines();
void FlushNavLines(bool depthTest);
void FlushNavPoints(plat::CameraState* camera, bool depthTest);

// ---- Immediate drawing (drawn at once, not batched) ----
void SetDrawViewport(int bottom, int width, int top);
void DrawLine2D(int alpha, int x1, int y1, int x2, int y2, int r, int g, int b);
void DrawLine3D(int alpha, float x1, float y1, float z1, float x2, float y2, float z2, int r, int g, int b);
// A closed line strip of that many points in the plane of the normal.
void DrawEllipse(float radiusA, float radiusB, float x, float y, float z, float nx, float ny, float nz, int points,
                 uint32_t colour);
void DrawCircle(uint32_t colour, float radius, float x, float y, float z, float nx, float ny, float nz);
// A filled box of screen pixels left ... right - 1, top ... bottom - 1.
void DrawFilledBox(int left, int top, int right, int bottom, uint32_t colour);

// ---- Mesh builder ----
// A sphere of that many rings and segments as a new engine object: (R + 1) x (S + 1)
// vertices ring-major from the +y pole, 6 x S x (R - 1) indices. False when the object
// exists or the counts cannot make a mesh.
bool BuildSphereObject(int32_t object, float diameter, int32_t rings, int32_t segments);
// A new object of one zeroed mesh in format 0x112. False when the object exists, there are
// no vertices, or the triangle counts do not divide by 3.
bool CreateEmptyMeshObject(uint32_t indexCount, uint32_t vertexCount, int32_t object);
// Opens the object's mesh for filling; the edit carries the format's components.
plat::MeshEdit ReadMeshVertexFormat(int32_t object);
// Marks the mesh changed and recomputes the object's bounds.
void EndMeshEdit(plat::MeshEdit& edit);

// ---- Maths helpers (angles in degrees) ----
// The Euler angles (x, y, z) the engine's RotateObject takes for a rotation matrix.
plat::Vec3 MatrixToEulerDegrees(plat::Mat4 m);
// M turned by the angle about the axis from M's own translation to the point.
plat::Mat4 RotateAboutAxis(plat::Mat4 m, plat::Vec3 point, double angle);
// A basis whose second row is the direction, turned by the angle about it. Rows 1 and 3 are
// not normalised; a direction along x gives a degenerate basis.
plat::Mat4 BuildBasisFromVector(double angle, plat::Vec3 direction);
// Unit normal of the triangle; (0, 0, 1) for a degenerate one.
plat::Vec3 TriangleNormal(plat::Vec3 p1, plat::Vec3 p2, plat::Vec3 p3);
// One easing step in single precision: current + (target - current) / max(steps, 1).
float ApproachValue(float target, float current, float steps);
// The same for angles: both wrapped into [0, 360), the shorter way round, the result in
// [0, 360).
float ApproachAngle(float target, float current, float steps);

// Every global of core/services/state.h back to its first value (tests call it between cases).
void ResetCoreServicesState();
