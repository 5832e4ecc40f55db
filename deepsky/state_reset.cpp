// Puts every global of deepsky/state.h back to its first value.
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "platform/os/state_snapshot.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    NebulaCatalog, ClusterCatalog, GalaxyCatalog, ClusterStarCount, NebulaTypeMessage, ClusterTypeMessage, ClusterMemberRun, ClusterMemberObject,
    ClusterMemberCluster, ClusterMemberShown, ClusterMemberCount, SceneGlowOwner, GalaxyPartCount,
    NebulaModelExtent, ClusterModelExtent, GalaxyModelExtent, NebulaWork, NebulaSliceCount,
    GlareSource, CameraInsideNebula, ClusterWork, GalaxyWork, GalaxyLayerStep, NearGalaxyIndex,
    NearGalaxyFactor, NearGalaxyFlag, NebulaDetail, NebulaDraw, HiResNebula, NebulaFogClaimed, FogNebula,
    NebulaBrightLimit, NebulaDofDepthScale, NebulaDofBrightLimit, NebulaFadeBase, NebulaDepthSetUnavailable,
    NebulaBackgroundColour, FarGalaxyCloud, FarGalaxyPointsRead, FarGalaxyDrawCount, ClusterDraw, ClusterMemberColour,
    ClusterObjectCounter, ClusterHaloCount, ClusterHaloScale, NearCluster, NearClusterFound, ClusterHaloShown,
    GalaxyOutlineLimit, GalaxyDraw, DetailGalaxy, SideViewFade, MilkyWayOutlineBright, MilkyWayOutlineDim,
    MilkyWayAnnotated, SideViewRebuilt, SideViewTrimmed,
    SideViewLeftOut);

}  // namespace

void ResetDeepSkyState() { kFirstValues.Restore(); }
