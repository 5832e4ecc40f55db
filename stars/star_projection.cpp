// The per-pass projection set-up of the catalogue stars.
#include "stars/star_projection.h"

#include "platform/engine/camera.h"

StarProjectionFrame BeginStarProjection() {
  StarProjectionFrame f;
  const plat::Mat4* projection = plat::Matrix(3);
  const plat::Mat4* view = plat::Matrix(4);
  const plat::Mat4* world = plat::Matrix(5);
  f.valid = projection && view && world;
  if (f.valid) f.projector = plat::MakeProjector(plat::CurrentCameraViewport(), *projection, *view, *world);
  if (const plat::Vec3* look = plat::Vector3(8)) {
    f.lookX = look->x;
    f.lookY = look->y;
    f.lookZ = look->z;
  }
  return f;
}
