// 3D objects by number: the scene model's records. The renderer reads them at Sync.
//
// Contents
//   1. Records: TextureStage, LimbState, Material, ObjectRecordFields, ObjectState
//   2. Layer access for the renderer, picking and tests (plat::)
//   3. Operations (eng::): lifetime and making, limbs and vertex data, transform, sizes and
//      screen position, material and render state, textures and effects
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/model.h"
#include "platform/engine/vecmat.h"

namespace plat {

// ---- 1. Records -------------------------------------------------------------------------

struct TextureStage {
  std::shared_ptr<ImageData> image;  // shared: deleting the image number keeps it alive
  int imageNumber = 0;               // the number it came from (0 for a model's own texture)
  // Direct3D texture-operation code for the built-in shader (0 = the default: stage 0
  // modulates the diffuse colour, later stages are not blended in).
  int operation = 0;
  int coordinateMode = 0;
  Vec2 uvOffset;  // added to the texture coordinates in the vertex stage
};

// Per object, per limb: what an instance may set on its own.
struct LimbState {
  bool hidden = false;
  bool offsetSet = false;  // OffsetLimb replaced the model's offset
  Vec3 offset;
  Vec3 scale{100, 100, 100};  // percent
  std::array<TextureStage, kTextureStages> stages;
  int effect = 0;  // limb effect override (0 = the object's)
};

struct Material {
  uint32_t diffuse = 0xFFFFFFFF;
  uint32_t ambience = 0xFFFFFFFF;
  uint32_t emissive = 0xFF000000;
  uint32_t specular = 0xFF000000;
  float specularPower = 0;
  float alpha = 100;         // percent; below 100 draws in the blended pass
  float alphaMapping = 100;  // percent multiplying texture and diffuse alpha, clamped to 1
  float fade = 100;          // brightness percent; values far above 100 are normal
};

// The two engine-record fields callers write directly.
struct ObjectRecordFields {
  // Bit n set = camera n draws the object; every camera at first, so that a caller keeps an
  // object to one camera by writing 1 (camera 0) or 256 (camera 8).
  uint32_t cameraMask = 0xFFFFFFFFu;
  int screenQuad = 0;       // 1 = never culled, drawn over the whole view with its effect
};

enum class RotationOrder { Xyz, Zyx };

// A row-major 4 x 4 in double (ObjectWorldMatrix).
struct DMat4 {
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

// The inverse of a transform's linear part for the picks' walks of a limb's tree, and the sum
// of its entries' sizes; `usable` false when the transform is too near singular for it.
struct PickInverse {
  bool worked = false, usable = false;
  double inv[3][3], sum;
};

// The fields a pick's test of every object reads come first, the picks' bound key after them
// in the next cache line: the picks of one ship step test thousands of records.
struct alignas(64) ObjectState {
  float x = 0, y = 0, z = 0;
  float sx = 100, sy = 100, sz = 100;  // percent; 0 and negative allowed
  bool shown = true;
  bool included = true;
  int glueTarget = 0;  // glued: placed and turned in that object's frame (0 none)
  std::shared_ptr<Model> model;
  // Geometry serial: bumped by pivot, limb and frame changes (size caches compare it).
  uint64_t geometrySerial = 0;
  // The picks' bounds, kept while the geometry, the model and its meshes stay as they were:
  // every vertex lies within `reach` of the object's position before its scale, and each limb's
  // within its sphere in the object's space before the pivot.
  // What follows the key is made from these bounds and the placement it names, and is made
  // again from the object's own fields whenever they differ: the picks of one step reuse it.
  struct PickBound {
    double reach = 0;
    uint64_t geometrySerial = ~uint64_t(0);
    const Model* model = nullptr;
    uint64_t meshSerial = 0, meshes = 0;
    struct Sphere {
      double centre[3], radius;
    };
    std::vector<Sphere> limbs;
    std::vector<DMat4> limbMatrices;  // LimbMatrix in double
    // The world matrix and each limb's (limb · world) for the bits of the pivot, the turn and
    // the placement; a limb's is made on its first use. Made for an object's first pick that
    // passes its sphere; a copy of the object starts without.
    struct Placed {
      bool made = false;
      uint32_t key[38];
      DMat4 world;
      double stretch;
      struct Limb {
        double centre[3], radius, size;  // the limb's sphere in the world, grown
        bool made = false;
        DMat4 m;
        double meshCentre[3], meshRadius;  // the mesh's sphere carried by m
        bool flattened;
        PickInverse inverse;  // of m, worked out on the first walk of the limb's tree
        // The mesh's vertices carried by m, each on its first test (`cornerMade`): the same
        // doubles a test works out, kept for the next picks while m and the mesh hold.
        bool cornersReady = false;
        uint64_t cornersVersion = 0;
        std::vector<double> corners;
        std::vector<uint8_t> cornerMade;
      };
      std::vector<Limb> limbs;
    };
    struct PlacedSlot {
      std::unique_ptr<Placed> placed;
      PlacedSlot() = default;
      PlacedSlot(const PlacedSlot&) {}
      PlacedSlot& operator=(const PlacedSlot&) {
        placed.reset();
        return *this;
      }
      PlacedSlot(PlacedSlot&&) = default;
      PlacedSlot& operator=(PlacedSlot&&) = default;
    } placed;
  } mutable pickBound;
  std::vector<LimbState> limbs;  // one per model limb
  Mat4 pivot;                    // folded rotations (FixObjectPivot), applied before scale
  float ax = 0, ay = 0, az = 0;  // Euler degrees in [0, 360)
  RotationOrder order = RotationOrder::Xyz;
  Mat4 rotation;                 // built from the angles in the order
  bool lateRender = false;
  bool ghost = false;
  int ghostMode = 0;
  bool depthWrite = true;
  bool depthTest = true;
  int cull = 1;  // 0 draws both sides
  bool wireframe = false;
  bool fog = true;
  bool light = true;
  bool ambient = true;
  int transparency = 0;  // 0 opaque, 1 sorted blended, 2 blended after 1, 4 alpha-tested
  int filter = 2;        // 0 point, 1 linear, 2 linear with mipmaps
  bool lockedToScreen = false;  // position and rotation are in the camera's frame
  bool radiusSet = false;
  float cullRadius = 0;  // with radiusSet: <= 0 switches frustum culling off
  Material material;
  int effect = 0;
  int frame = 0;
  ObjectRecordFields record;
  int renderFlags[3] = {0, 0, 0};
  int renderFlagsFull[7] = {0, 0, 0, 0, 0, 0, 0};
  // Drawn into camera 0's kept background rather than over it each frame (KeepObjectInBackground).
  bool keptInBackground = false;
  // Drawn only over the tiles of its stage-0 image that hold a pixel (SetObjectOverLitTiles).
  bool overLitTiles = false;
  // The serial of the last lone camera render that drew it (RenderCameraWithEffect).
  uint64_t drawnAloneSerial = 0;
  struct SizeCache {
    uint64_t key = ~uint64_t(0);
    Vec3 boundsMin, boundsMax;
    float radius = 0;
  } mutable sizeCache;
};

// ---- 2. Layer access --------------------------------------------------------------------

inline constexpr int kMaxObjectNumber = 22000000;
// The record of an object number (nullptr when missing; no error recorded).
ObjectState* Object(int number);
// Every object, for the renderer's passes (no allocation).
template <class F>
void ForEachObject(F&& visit);
size_t ObjectCount();
void ResetObjects();
// Changes whenever an object is kept in the background or let go of.
uint64_t KeptInBackgroundChanges();

// The limb's transform relative to the object (limb chain, before the pivot).
Mat4 LimbMatrix(const ObjectState& object, int limb);
// pivot · scale · rotation · translation, in double for the renderer and picking.
DMat4 ToDouble(const Mat4& m);
DMat4 ObjectWorldMatrix(const ObjectState& object);
// Bounds of the pivot-space mesh (all limbs with meshes, limb transforms applied).
void ObjectBounds(const ObjectState& object, Vec3& boundsMin, Vec3& boundsMax, float& radius);

// Makes an object from a model (limb states and textures from the model's defaults).
ObjectState& CreateObjectFromModel(int number, std::shared_ptr<Model> model);

// The core's mesh filling (BuildSphereObject, CreateEmptyMeshObject) writes through an edit:
// writes outside the storage, or to a component the format lacks, are skipped.
struct MeshEdit {
  std::shared_ptr<Mesh> mesh;
  bool hasPosition = false, hasDiffuse = false, hasNormal = false;
  int textureCount = 0;
  size_t vertexCount = 0, indexCount = 0;
  void SetPosition(size_t vertex, float x, float y, float z);
  void SetNormal(size_t vertex, float x, float y, float z);
  void SetUv(size_t vertex, float u, float v);
  void SetDiffuse(size_t vertex, uint32_t colour);
  void SetIndex(size_t index, uint32_t value);
};

}  // namespace plat

namespace plat::test {
// An object without a mesh, for tests of callers that only show, hide and delete.
void MakeBareObject(int number);
}  // namespace plat::test

namespace plat {
// While set (null: off), HideObject lists each object it hides that was shown, and
// ExcludeObject each one it excludes that was included, so that a pass hiding through routines
// of several owners shows and includes again exactly those. The lists only grow within their
// capacity when the caller reserved it.
void ListHiddenObjects(std::vector<int>* hidden, std::vector<int>* excluded);
}  // namespace plat

namespace eng {

// ---- 3. Operations ----------------------------------------------------------------------

// Lifetime and making. Making or loading over an existing number replaces it.
inline int ObjectExists(int object);  // inline: per-frame passes test thousands of numbers
void DeleteObject(int object);  // instances keep the model
// .dbo (the project's format), .x, .3ds, .obj: the format comes from the content.
void LoadObject(const char* file, int object);
// The same from bytes (a pack member); the name hint's folder is where texture files are
// looked for. False on failure (error number, no object).
bool LoadObjectFromMemory(const uint8_t* bytes, size_t size, int object, const char* nameHint);
void MakeObject(int object, int mesh, int image);
void MakeObjectSphere(int object, float diameter, int rows, int columns);
void MakeObjectSphereDefault(int object, float diameter);  // 12 rows, 12 columns
void MakeObjectCone(int object, float size);
void MakeObjectBox(int object, float width, float height, float depth);
void MakeObjectPlain(int object, float width, float height);
void MakeObjectPlain2(int object, float width, float height);
void MakeObjectTriangle(int object, float x1, float y1, float z1, float x2, float y2, float z2, float x3,
                        float y3, float z3);
// One limb of zeroed storage in the format (0x112), triangle list, no texture. False when the
// vertex count is 0, the index count is not a multiple of 3, or there are no indices and the
// vertex count is not a multiple of 3.
bool MakeMeshObject(int object, uint32_t format, uint32_t vertexCount, uint32_t indexCount);
// Opens a limb's mesh for filling; EndMeshEdit recomputes bounds and marks it changed.
plat::MeshEdit BeginMeshEdit(int object, int limb);
void EndMeshEdit(plat::MeshEdit& edit);
// The instance shares the master's model and copies its placement, material and state now.
void InstanceObject(int object, int master);
// Copies the limb's mesh (in limb space) into limb 0 of a new object.
void MakeObjectFromLimb(int object, int source, int limb);
// All shown limbs, with offsets and pivot applied, merged into one mesh in object space.
void MakeMeshFromObject(int mesh, int object);

// Limbs. Limb operations with a number >= the limb count do nothing.
void AddLimb(int object, int limb, int mesh);  // limb must be the next free number
void RemoveLimb(int object, int limb);         // later limbs move down by one
void OffsetLimb(int object, int limb, float x, float y, float z);
void ScaleLimb(int object, int limb, float x, float y, float z);
void HideLimb(int object, int limb);
void ShowLimb(int object, int limb);
int ObjectLimbCount(int object);  // limb 0 included
std::string LimbName(int object, int limb);
// The limb's offset rotated and scaled by the object, relative to the object's position.
float LimbPositionX(int object, int limb);
float LimbPositionY(int object, int limb);
float LimbPositionZ(int object, int limb);
int LimbTextureImage(int object, int limb);
void TextureLimb(int object, int limb, int stage, int image);
void SetLimbEffect(int object, int limb, int effect);
void SetLimbSmoothing(int object, int limb, float percent);
void SetObjectFrame(int object, int frame);
// Property 0 (and any other): the number of key frames; 0 for a static model.
float ObjectFloatProperty(int object, int property);

// Vertex data of one limb at a time; an instance's lock reaches the shared mesh.
void LockVertexDataForLimb(int object, int limb);
void LockVertexDataForLimbMode(int object, int limb, int mode);
int GetVertexDataVertexCount();
// Positions in pivot space (mesh · pivot).
float GetVertexDataPositionX(int vertex);
float GetVertexDataPositionY(int vertex);
float GetVertexDataPositionZ(int vertex);
void SetVertexDataPosition(int vertex, float x, float y, float z);
void UnlockVertexData();

// Transform.
void PositionObject(int object, float x, float y, float z);
float ObjectPositionX(int object);
float ObjectPositionY(int object);
float ObjectPositionZ(int object);
void RotateObject(int object, float ax, float ay, float az);
void XRotateObject(int object, float angle);
void YRotateObject(int object, float angle);
void ZRotateObject(int object, float angle);
void SetObjectRotationXyz(int object);
void SetObjectRotationZyx(int object);
float ObjectAngleX(int object);
float ObjectAngleY(int object);
float ObjectAngleZ(int object);
// Relative turns about the local axes: right, down and left are positive angles.
void TurnObjectLeft(int object, float angle);
void TurnObjectRight(int object, float angle);
void PitchObjectUp(int object, float angle);
void PitchObjectDown(int object, float angle);
void RollObjectLeft(int object, float angle);
void RollObjectRight(int object, float angle);
void MoveObject(int object, float distance);  // along local +z
void MoveObjectLeft(int object, float distance);
void MoveObjectRight(int object, float distance);
void MoveObjectUp(int object, float distance);
void MoveObjectDown(int object, float distance);
// Resets the attitude so local +z points at the point (z angle 0); a zero direction keeps it.
void PointObject(int object, float x, float y, float z);
void SetObjectToObjectOrientation(int object, int other);
void SetObjectToCameraOrientation(int object);
void ScaleObject(int object, float x, float y, float z);  // absolute percent
void FixObjectPivot(int object);
void LockObjectOn(int object);
void LockObjectOff(int object);
// The object follows the other's position and turn (not its scale): its own position and
// angles become offsets in the other's frame. The limb is accepted for the callers' sake;
// every limb moves with its object here.
void GlueObjectToLimb(int object, int target, int limb);
void UnglueObject(int object);

// Sizes and screen position.
float ObjectSize(int object, int scaled = 0);
float ObjectSizeActual(int object, int scaled = 1);
float ObjectSizeX(int object, int scaled = 0);
float ObjectSizeY(int object, int scaled = 0);
float ObjectSizeZ(int object, int scaled = 0);
int ObjectScreenX(int object);
int ObjectScreenY(int object);
int ObjectInScreen(int object);
// Picking. The nearest shown and included object numbered first ... last whose triangles the
// ray from the current camera through the pixel hits between the camera's near and far range
// (0 for none); it sets the pick distance and the pick vector (camera to the hit).
int PickObject(int x, int y, int first, int last);
float GetPickDistance();
// The distance from the first point to the object's first triangle on the segment; 0 for a miss.
float IntersectObject(int object, float x1, float y1, float z1, float x2, float y2, float z2);

// Visibility and render lists.
void ShowObject(int object);
void HideObject(int object);
void IncludeObject(int object);
void ExcludeObject(int object);
int ObjectVisible(int object);  // the shown flag (not a frustum test)
void SetObjectRadius(int object, float radius);

// Material and render state.
void ColorObject(int object, uint32_t colour);
void SetObjectAmbience(int object, uint32_t colour);
void SetObjectEmissive(int object, uint32_t colour);
void SetObjectSpecular(int object, uint32_t colour);
void SetObjectSpecularPower(int object, float power);
void SetObjectAmbient(int object, int on);
void SetObjectLight(int object, int on);
void SetObjectFog(int object, int on);
void FadeObject(int object, float percent);
void FadeObjectInt(int object, int percent);
void SetAlphaMappingOn(int object, float percent);
void SetAlphaMappingOnInt(int object, int percent);
void SetObjectAlpha(int object, float percent);
void SetObjectAlphaInt(int object, int percent);
void GhostObjectOn(int object);
void GhostObjectOnMode(int object, int mode);
void DisableObjectZWrite(int object);
// A sky layer (seen from inside, behind everything, added over the stars): camera 0 draws it
// into its kept background picture and shades it again only when its picture changes (it
// moves on the screen by more than a 64th of a pixel, or its effect's values, fade, textures,
// mesh or lights change), so a still view does not shade it every frame.
void KeepObjectInBackground(int object, int on);
void EnableObjectZWrite(int object);
void DisableObjectZRead(int object);
void EnableObjectZRead(int object);
void SetObjectCull(int object, int mode);
void SetObjectWireframe(int object, int on);
void SetObjectTransparency(int object, int mode);
void SetObjectLateRenderOn(int object);
void SetObjectLateRenderOff(int object);
void SetObjectRenderFlags(int object, int a, int b, int c);
void SetObjectRenderFlagsFull(int object, int a, int b, int c, int d, int e, int f, int g);
void SetObjectNormals(int object);
void SetObjectFilter(int object, int mode);
// The object is a plane whose effect lays its vertices' x and y as clip coordinates, without
// culling, and blends its stage-0 image one texel a pixel by source alpha: a texel of zero
// then changes nothing, so the object is drawn only over the image's tiles holding a pixel
// that is not zero (the whole plane when the image is not the view's size).
void SetObjectOverLitTiles(int object, int on);
// The object's engine-record fields; a missing object gives a dummy that is ignored.
plat::ObjectRecordFields& ObjectRecord(int object);

// Textures and effects.
void TextureObject(int object, int image);
void TextureObjectStage(int object, int stage, int image);
void SetObjectTextureStageBlend(int object, int stage, int image, int coordinateMode, int operation);
void SetObjectStage1Blend(int object, int image);
void ScrollObjectTexture(int object, float du, float dv);  // cumulative per call
void ScaleObjectTexture(int object, float u, float v);     // adds once, as an offset
void SetObjectEffect(int object, int effect);

}  // namespace eng

// ---- template body ----------------------------------------------------------------------
#include "platform/engine/registry.h"
namespace plat {
inline Registry<ObjectState>& ObjectRegistry() {
  static Registry<ObjectState> objects;
  return objects;
}
template <class F>
void ForEachObject(F&& visit) {
  for (auto& [number, object] : ObjectRegistry()) visit(number, object);
}
}  // namespace plat

namespace eng {
inline int ObjectExists(int object) {
  return object >= 1 && object <= plat::kMaxObjectNumber && plat::ObjectRegistry().Exists(object) ? 1 : 0;
}
}  // namespace eng
