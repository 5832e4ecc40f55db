// Internal: lookups shared by the object files.
#pragma once
#include "platform/engine/objects.h"

namespace plat::objects {

// Looks an object up, recording 7006 for an illegal number and 7008 for a missing one.
ObjectState* Find(int number);
// Like Find, and also checks the limb number (< the limb count); nullptr when either fails.
ObjectState* FindLimb(int number, int limb);
// Rebuilds the rotation matrix from the angles in the object's order.
void RebuildRotation(ObjectState& object);
// Sets the angles from a rotation matrix, decomposed in the object's order.
void SetRotationMatrix(ObjectState& object, const Mat4& rotation);
// Fills an object's limb states from its model (textures from the model file).
void ResetLimbStates(ObjectState& object);
// Reads a model from bytes: the .dbo format by its magic, anything else through assimp.
// Texture files are looked for in the folder of the name hint. Null, with the reason, on failure.
std::shared_ptr<Model> ImportModel(const uint8_t* bytes, size_t size, const std::string& nameHint,
                                   std::string& reason);
// Gives the object a model of its own (sharing the meshes) before a change of the limb list,
// so instances sharing the old model keep theirs.
void DetachModel(ObjectState& object);

}  // namespace plat::objects
