// The per-frame star-cluster pass: each cluster of the step measured, eased towards its
// brightness, shown as its main object alone or with every layer, its full-resolution
// textures swapped in close by, the halo spheres given to the nearest rich cluster, its halo
// shader fed, its exploration marked and its label queued; and the helpers that hide them.
//
// Contents
//   Textures: LoadClusterDetailTextures, RestoreClusterTextures
//   Halo spheres
//   One cluster of the pass
//   DrawClusters, HideAllClusters
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/clusters.h"
#include "deepsky/deepsky.h"
#include "deepsky/nebulae.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "platform/engine/engine.h"
#include "stars/star_projection.h"
#include "stars/state.h"

namespace {

// ---- Textures ----

void LoadOwn(int row, int packBase, const char* size) {
  // The own picture has one image number per row, so the old size is freed before another is
  // loaded into it.
  const int image = ClusterOwnImage(row), main = ClusterMainObject(row);
  if (eng::ImageExists(image)) eng::DeleteImage(image);
  char pack[40];
  // The pack number is the base plus the row: row 12 with base 63000 opens dat0001\dat63012.orv.
  // Base and size suffix go together, so callers must pass a matching pair.
  std::snprintf(pack, sizeof pack, "dat0001\\dat%d.orv", packBase + row);
  OpenPack(pack, 1);
  PackSkip("dat0001\\image3.jpg");
  const std::string member = std::string("dat0001\\") + ClusterCatalog.name[row] + size;
  PackLoadImage(member.c_str(), image, TextureFlag);
  eng::CloseFile(1);
  eng::TextureObject(main, image);
  eng::SetObjectEffect(main, ClusterOwnEffect(row));
}

// Gives every member its load-time colour, at full resolution or not.
void Recolour(int row, bool detail) {
  ForEachClusterMember(row, [&](int e) {
    // A negative colour marks a member that wears none of the shared colour images; it keeps its
    // texture, as does a member whose object is missing.
    const int colour = ClusterMemberColour[e];
    if (colour < 0 || !eng::ObjectExists(ClusterMemberObject[e])) return;
    eng::TextureObject(ClusterMemberObject[e], detail ? ClusterDetailImage(colour) : ClusterColourImage(colour));
  });
}

void FadeAll(int row) {
  // Uses the fade DrawCluster has just stored, so after a texture swap the members carry this
  // frame's brightness.
  const float f = ClusterDraw.fade[row];
  ForEachClusterMember(row, [&](int e) { eng::FadeObject(ClusterMemberObject[e], f); });
}

}  // namespace

void LoadClusterDetailTextures() {
  // The row comes from ItemCursor, not from an argument: DrawClusters must have set it to the row
  // being drawn. A cursor outside the catalogue does nothing.
  const int row = ItemCursor;
  if (row < 0 || row >= kClusterCount) return;
  // Set at every quality, even when the shared colours below are passed over, so Detail does not
  // ask again each frame.
  ClusterDraw.detailLoaded[row] = 1;
  if (!TextureQualityLow) {
    struct Pack {
      const char *pack, *skipped, *member;
    };
    // The position in the table is the colour index: entry k fills ClusterDetailImage(k), the
    // number that Recolour later looks up.
    static const Pack kPacks[5] = {
        {"dat0001\\dat0079.orv", "dat0001\\image13.jpg", "dat0001\\AMARILLA1.jpg"},
        {"dat0001\\dat0080.orv", "dat0001\\image15.jpg", "dat0001\\AZUL1.jpg"},
        {"dat0001\\dat0081.orv", "dat0001\\image17.jpg", "dat0001\\BLANCO-AMARILLA1.jpg"},
        {"dat0001\\dat0082.orv", "dat0001\\image19.jpg", "dat0001\\NARANJA1.jpg"},
        {"dat0001\\dat0083.orv", "dat0001\\image1.jpg", "dat0001\\ROJO1.jpg"},
    };
    // Loaded again at each near cluster, as the colours may have been freed meanwhile.
    for (int k = 0; k < 5; ++k) {
      if (eng::ImageExists(ClusterDetailImage(k))) eng::DeleteImage(ClusterDetailImage(k));
      OpenPack(kPacks[k].pack, 1);
      PackSkip(kPacks[k].skipped);
      PackLoadImage(kPacks[k].member, ClusterDetailImage(k), TextureFlag);
      eng::CloseFile(1);
    }
    Recolour(row, true);
  }
  if (ClusterDraw.ownTexture[row]) {
    // High and medium quality take the 1024 picture, other settings the 512 one.
    const bool sharp = TextureQualityHigh || TextureQualityMedium;
    LoadOwn(row, sharp ? 63000 : 62000, sharp ? "_1024.dds" : "_512.dds");
  }
}

void RestoreClusterTextures() {
  const int row = ItemCursor;
  if (row < 0 || row >= kClusterCount) return;
  // Only this row's members go back to the load-time images. The five full-resolution images stay
  // loaded, since another near cluster may be wearing them.
  ClusterDraw.detailLoaded[row] = 0;
  Recolour(row, false);
  if (ClusterDraw.ownTexture[row]) LoadOwn(row, 61000, "_256.dds");
}

// ---- Halo spheres ----

void ShowClusterHaloSpheres() {
  const int row = ItemCursor;
  if (row < 0 || row >= kClusterCount) return;
  const auto& c = ClusterCatalog;
  ClusterObjectCounter = 999;
  for (int k = 5; k < ClusterHaloCount; ++k) {
    // Each further sphere gives up 10 more of the cluster's fade: at fade 100 sphere 5 keeps 50
    // and sphere 7 keeps 30, before immersion and brightness compensation are applied. The size
    // below grows with k in the same way.
    const float a = float(50 + 10 * (k - 5));
    ++ClusterObjectCounter;
    const int o = ClusterHaloSphere(k);
    eng::PositionObject(o, float(c.x[row]), float(c.y[row]), float(c.z[row]));
    const float s = ClusterHaloScale * ClusterWork.sizeScale[row] * ClusterModelExtent[row] * 0.07f * float(k);
    eng::ScaleObject(o, s, s, s);
    eng::ShowObject(o);
    eng::IncludeObject(o);
    eng::FadeObject(o, (ClusterDraw.fade[row] - a) * (1 - InsideAtmosphereFactor) / BrightnessCompensation);
  }
  ClusterHaloShown = 1;
}

void HideClusterHaloSpheres() {
  ClusterObjectCounter = 999;
  for (int k = 5; k < ClusterHaloCount; ++k) {
    ++ClusterObjectCounter;
    eng::HideObject(ClusterHaloSphere(k));
    eng::ExcludeObject(ClusterHaloSphere(k));
  }
  ClusterHaloShown = 0;
}

void HideClusterStarSprites() { HideClusterHaloSpheres(); }

namespace {

// ---- One cluster of the pass ----

void Show(int e, int cull) {
  const int o = ClusterMemberObject[e];
  // The engine is called only when the state changes, so the cull mode is set at the moment of
  // showing and not again while the member stays visible.
  if (!ClusterMemberShown[e]) {
    eng::ShowObject(o);
    eng::IncludeObject(o);
    ClusterMemberShown[e] = 1;
    eng::SetObjectCull(o, cull);
  }
}

void Hide(int e) {
  const int o = ClusterMemberObject[e];
  if (ClusterMemberShown[e]) {
    eng::SetObjectCull(o, 1);
    eng::HideObject(o);
    eng::ExcludeObject(o);
    ClusterMemberShown[e] = 0;
  }
}

void Position(int row, int e) {
  const auto& c = ClusterCatalog;
  // Catalogue places are kept in double and relative to the camera, which is why DrawCluster can
  // take their length as the distance; only the engine's copy is narrowed to float.
  eng::PositionObject(ClusterMemberObject[e], float(c.x[row]), float(c.y[row]), float(c.z[row]));
}

void Restore(int row) {
  if (!ClusterDraw.detailLoaded[row]) return;
  // Works on ItemCursor, which DrawClusters has set to this same row.
  RestoreClusterTextures();
  FadeAll(row);
}

void Detail(int row, float above) {
  // The test is written as a negation so that a size that is not a number loads nothing. Once
  // loaded, the textures stay until Restore clears the flag.
  if (ClusterDraw.detailLoaded[row] || !(ClusterDraw.screenSize[row] > above)) return;
  LoadClusterDetailTextures();
  FadeAll(row);
}

// Every layer shown with culling off and faded.
void ShowAll(int row) {
  ForEachClusterMember(row, [&](int e) {
    Position(row, e);
    Show(e, 0);
    eng::FadeObject(ClusterMemberObject[e], ClusterDraw.fade[row]);
  });
}

// The main object alone, culled; the further layers hidden when the second is shown.
void ShowMain(int row) {
  const int first = ClusterMemberRun[row];
  Position(row, first);
  Show(first, 1);
  eng::FadeObject(ClusterMemberObject[first], ClusterDraw.fade[row]);
}

void HideLayers(int row) {
  const int first = ClusterMemberRun[row];
  // The second member answers for all further layers, because ShowAll and HideEverything switch
  // them together. A cluster with a single object ends here.
  const bool second = first + 1 < ClusterMemberCount && ClusterMemberCluster[first + 1] == row;
  if (!second || !ClusterMemberShown[first + 1]) return;
  ForEachClusterMember(row, [&](int e) {
    if (e != first) Hide(e);
  });
}

void HideEverything(int row) {
  ForEachClusterMember(row, [&](int e) {
    Position(row, e);
    Hide(e);
  });
}

void TakeHalo(int row) {
  if (!ClusterDraw.ownTexture[row]) return;
  // There is one set of spheres for the whole pass, and the nearest candidate so far holds it:
  // after a row at squared distance 9, one at 4 takes the spheres over and one at 16 does not.
  // NearClusterFound is tested first because NearCluster is -1 until then.
  if (NearClusterFound && !(ClusterWork.distanceSq[row] < ClusterWork.distanceSq[NearCluster])) return;
  ShowClusterHaloSpheres();
  NearCluster = row;
  NearClusterFound = 1;
}

// The index alone is not enough, as other kinds of target use the same index range.
bool SelectedCluster(int row) { return SelectedObject.index == row && SelectedObject.kind == kTargetCluster; }

void QueueLabel(int row) {
  const int x = eng::ObjectScreenX(ClusterMainObject(row)), y = eng::ObjectScreenY(ClusterMainObject(row));
  ProjectedX = x;
  ProjectedY = y;
  if (SceneScale < 4.0 || IsScreenPointClear(kTargetCluster, row, float(ClusterWork.distanceSq[row]), x, y))
    LabelQueues.clusterNames.Add(row);
}

void Labels(int row, bool big) {
  if (DataLabelMode <= 0) return;
  // A large unselected cluster gets its name. The selected one gets the data label in camera mode
  // 2 and its name in other modes; a small unselected one gets nothing.
  const bool selected = SelectedCluster(row);
  if (big && !selected)
    QueueLabel(row);
  else if (CameraMode == 2) {
    if (selected) LabelQueues.clusterData = 1;
  } else if (selected) {
    QueueLabel(row);
  }
}

struct OnScreen {
  bool front;
  bool within;
};

OnScreen Project(const StarProjectionFrame& f, int row, float size) {
  const auto& c = ClusterCatalog;
  const float x = float(c.x[row]), y = float(c.y[row]), z = float(c.z[row]);
  const ScreenPoint p = ProjectScenePoint(f, x, y, z);
  ProjectedX = p.x;
  ProjectedY = p.y;
  // The centre may lie off the screen by half the cluster's size: 200 pixels across on a view 1000
  // wide, it counts as within from -100 to 1100. The depth test keeps out points behind the
  // camera.
  const float half = size / 2;
  const bool front = ScenePointDepth(f, x, y, z) > 0;
  return {front, front && -half < float(p.x) && float(p.x) < float(ViewWidth) + half && -half < float(p.y) &&
                     float(p.y) < float(ViewHeight) + half};
}

// The immersion in a nebula dims every cluster but those standing in it.
bool Dimmed(int row) { return InsideAtmosphereFactor > 0 && ClusterDraw.hostNebula[row] != SceneGlowOwner; }

void DrawCluster(int row, const StarProjectionFrame& frame) {
  auto& w = ClusterWork;
  auto& draw = ClusterDraw;
  const auto& c = ClusterCatalog;
  const double distanceSq = c.x[row] * c.x[row] + c.y[row] * c.y[row] + c.z[row] * c.z[row];
  // Stored before anything is drawn, since TakeHalo, QueueLabel and FeedHalo read it back.
  w.distanceSq[row] = distanceSq;
  if (SceneScale < 4.0 && distanceSq < NearestObject.distanceSq) {
    NearestObject.distanceSq = distanceSq;
    NearestObject.radius = 0;
    NearestObject.kind = kTargetCluster;
    NearestObject.index = row;
  }
  const bool own = draw.ownTexture[row] != 0;
  float d = float(std::sqrt(distanceSq));
  // With the camera exactly at the centre a small positive distance stands in, so the divisions
  // below stay finite.
  if (!(d > 0)) d = CameraNearRange > 0 ? CameraNearRange : 1.0f;
  const float model = ClusterModelExtent[row], scale = w.sizeScale[row];
  const float angle = own ? model * scale / d : scale * 2 * model / d;
  // Radians to degrees, then the share of the field of view in pixels: an angle of 0.1 on a view
  // 1000 high with a field of 57.3 degrees gives 100.
  draw.screenSize[row] = float(ViewHeight) * angle * 57.3f / CameraFov;
  const float size = draw.screenSize[row];

  // At the centre the distance counts as a tiny one: no endless brightness.
  const double ly = std::max(std::sqrt(distanceSq) / SceneScale / kAuPerLightYear, 1e-9);
  float k = 1;
  if (Dimmed(row)) {
    // The eighth root makes even slight immersion count: a factor of 0.01 gives 0.56 and k about
    // 0.38. At full immersion k is -0.1, so the target turns negative; the on-screen branch lifts
    // such a fade to 0.
    const float root = std::sqrt(std::sqrt(std::sqrt(InsideAtmosphereFactor)));
    k = 1 - 1.1f * root;
  }
  const float bc = BrightnessCompensation;
  const float target = float((double(w.fadeBase[row]) / std::sqrt(ly) + 15) * double(k) / double(bc * bc * bc));
  draw.fade[row] = ApproachValue(target, draw.fade[row], 5);

  // Sets both size limits in pixels: clusters with their own picture vanish at 2 and open all
  // layers above 20, the others at about 11 and 113.
  const float L = own ? 750.0f : 133.0f;
  if (size <= 1500 / L) {
    Restore(row);
    HideEverything(row);
    // A hidden cluster can still be the selected target, so its data label is queued while its
    // place is on the screen.
    if (DataLabelMode > 0 && CameraMode == 2 && SelectedCluster(row) && Project(frame, row, size).within)
      LabelQueues.clusterData = 1;
    return;
  }
  const OnScreen on = Project(frame, row, size);
  if (on.within) {
    if (draw.fade[row] < 0) draw.fade[row] = 0;
    bool big = false;
    if (size > 15000 / L) {
      ShowAll(row);
      // Finer textures wait for a larger size than the layers do, so packs are not read for each
      // cluster that opens.
      Detail(row, own ? 100.0f : 500.0f);
      big = size > 250;
      TakeHalo(row);
      if (CameraMode == 2 && ArrivedTarget == SelectedObject.index && SelectedCluster(row) && size > 500) MarkExplored();
    } else {
      ShowMain(row);
      Restore(row);
      HideLayers(row);
    }
    Labels(row, big);
    return;
  }
  // Off the screen, a cluster up to 300 pixels keeps its main object shown. A larger one is hidden
  // unless the camera is within twice its scaled extent, compared as squares.
  if (size <= 300) {
    Restore(row);
    ShowMain(row);
    HideLayers(row);
  } else if (double(2 * model * scale) * double(2 * model * scale) > distanceSq) {
    // The camera inside the cluster's extent.
    ShowAll(row);
    Detail(row, 500.0f);
    TakeHalo(row);
  } else {
    Restore(row);
    HideEverything(row);
  }
}

// The halo shaders' brightness for the distance and the immersion.
void FeedHalo(int row) {
  const auto& w = ClusterWork;
  float v = ClusterDraw.fade[row] * w.sizeScale[row] /
            float(std::sqrt(w.distanceSq[row]) * double(0.000025f) + double(w.sizeScale[row]) / SceneScale);
  // Held between 0.02 and 0.5. With fade 100, size scale 2 and scene scale 1, a distance of 80
  // million gives 200 / 2002, about 0.1.
  v = v < 0.02f ? 0.02f : v > 0.5f ? 0.5f : v;
  const float k2 = Dimmed(row) ? 1 - InsideAtmosphereFactor : 1.0f;
  eng::SetEffectConstantFloat(ClusterOwnEffect(row), "BrightLimit", v * 4 * k2 / BrightnessCompensation);
  // The halo effect is shared. When a nearer row takes the spheres later in the pass, its own call
  // overwrites this value.
  if (NearCluster == row)
    eng::SetEffectConstantFloat(ClusterHaloEffect, "BrightLimit", v * 0.5f * k2 / BrightnessCompensation);
}

}  // namespace

// ---- DrawClusters, HideAllClusters ----

void DrawClusters() {
  NearClusterFound = 0;
  NearCluster = -1;
  const StarProjectionFrame frame = BeginStarProjection();
  // A step of 0 would never end the loop, so 1 is the least; a step of 3 draws rows 0, 3, 6 and so
  // on.
  const int step = ObjectSteps[1] > 0 ? ObjectSteps[1] : 1;
  const bool shaders = NebulaShadersOn();
  int row = 0;
  for (; row < kClusterCount; row += step) {
    // The texture and halo helpers called from DrawCluster find their row here.
    ItemCursor = row;
    // A row without objects (a damaged row, a star count in a class gap) is left alone.
    if (!ClusterBuilt(row)) continue;
    DrawCluster(row, frame);
    if (shaders && ClusterDraw.ownTexture[row]) FeedHalo(row);
  }
  ItemCursor = row;
  // Spheres left from the last frame are put away only when no row took them in this one.
  if (!NearClusterFound && ClusterHaloShown) HideClusterHaloSpheres();
}

void HideAllClusters() {
  for (int row = 0; row < kClusterCount; ++row)
    ForEachClusterMember(row, [](int e) {
      // Hidden whatever the flags say, then the flags are cleared, so the next Show really brings
      // the member back.
      eng::HideObject(ClusterMemberObject[e]);
      eng::ExcludeObject(ClusterMemberObject[e]);
      ClusterMemberShown[e] = 0;
    });
}
