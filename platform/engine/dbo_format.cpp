/*
 * Converts models between memory and a little-endian byte format: magic, version, limb and frame
 * counts, the limbs, then one matrix per limb for each frame. Read takes the bytes through a
 * bounds-checked cursor and Write appends them with the Put helpers, so the field order of the two
 * must stay the same. Both put each limb through Consistent. Failure returns false with a reason;
 * Read may then leave the model partly filled, while Write leaves the output empty.
 */
#include "platform/engine/dbo_format.h"

#include <cstring>

namespace {

// Does not own the bytes, which must outlive it. p_ and left_ move together, and each read checks
// left_ before touching p_.
class Reader {
 public:
  Reader(const uint8_t* p, size_t n) : p_(p), left_(n) {}
  bool U32(uint32_t& v) {
    if (left_ < 4) return false;
    // Built byte by byte, so neither the host's byte order nor alignment matters: 01 02 00 00
    // gives 513.
    v = uint32_t(p_[0]) | uint32_t(p_[1]) << 8 | uint32_t(p_[2]) << 16 | uint32_t(p_[3]) << 24;
    p_ += 4;
    left_ -= 4;
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t u;
    if (!U32(u)) return false;
    v = int32_t(u);
    return true;
  }
  bool Floats(std::vector<float>& out, size_t count) {
    // Dividing left_ avoids the overflow count * 4 could have, and checking before the resize
    // keeps a false count from allocating memory. The U32 calls below then cannot fail.
    if (count > left_ / 4) return false;
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
      uint32_t u = 0;
      U32(u);
      std::memcpy(&out[i], &u, 4);
    }
    return true;
  }
  bool Words(std::vector<uint32_t>& out, size_t count) {
    if (count > left_ / 4) return false;
    out.resize(count);
    for (size_t i = 0; i < count; ++i) U32(out[i]);
    return true;
  }
  bool Mat(plat::dbo::Matrix& m) {
    std::vector<float> f;
    if (!Floats(f, 16)) return false;
    std::copy(f.begin(), f.end(), m.begin());
    return true;
  }
  bool String(std::string& s) {
    uint32_t n;
    // When U32 fails, n is unset; the order of the tests keeps it from being read.
    if (!U32(n) || n > plat::dbo::kMaxString || n > left_) return false;
    s.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    left_ -= n;
    return true;
  }
  size_t Left() const { return left_; }

 private:
  const uint8_t* p_;
  size_t left_;
};

void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void PutFloat(std::vector<uint8_t>& b, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  PutU32(b, u);
}
void PutString(std::vector<uint8_t>& b, const std::string& s) {
  PutU32(b, uint32_t(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

// Bits 8 to 11 of the format hold the number of texture-coordinate sets: 0x152 gives 1.
int TexCount(uint32_t fvf) { return int((fvf >> 8) & 0xF); }

// Stream sizes, index range and parent order of one limb.
bool Consistent(const plat::dbo::Limb& l, size_t index, std::string& reason) {
  size_t v = l.positions.size() / 3;
  // The comma expression stores the reason and returns false in one statement.
  if (l.positions.size() % 3) return reason = "positions not in threes", false;
  if (!(l.fvf & 0x002)) return reason = "format without positions", false;
  if (TexCount(l.fvf) > 2) return reason = "more than two texture-coordinate sets", false;
  // A stream must be empty when its format bit is off. The file stores no size per stream, so
  // extra values would shift everything Read takes after them.
  if (l.normals.size() != ((l.fvf & 0x010) ? 3 * v : 0)) return reason = "normal stream size", false;
  if (l.colours.size() != ((l.fvf & 0x040) ? v : 0)) return reason = "diffuse stream size", false;
  if (l.uv0.size() != (TexCount(l.fvf) >= 1 ? 2 * v : 0)) return reason = "texture-coordinate stream size", false;
  if (l.uv1.size() != (TexCount(l.fvf) >= 2 ? 2 * v : 0)) return reason = "second texture-coordinate stream size", false;
  if (l.indices.size() % 3) return reason = "index count not a multiple of 3", false;
  // Without indices, each three vertices in a row must form a triangle.
  if (l.indices.empty() && v % 3) return reason = "unindexed vertex count not a multiple of 3", false;
  for (uint32_t i : l.indices)
    if (i >= v) return reason = "index out of range", false;
  // Limb 3 may have parent -1 to 2, limb 0 only -1. This rules out cycles and puts parents before
  // their children.
  if (l.parent < -1 || l.parent >= int32_t(index)) return reason = "parent is not an earlier limb", false;
  if (l.textures.size() > plat::dbo::kMaxStages) return reason = "more than 8 texture stages", false;
  if (l.name.size() > plat::dbo::kMaxString) return reason = "name too long", false;
  for (const std::string& t : l.textures)
    if (t.size() > plat::dbo::kMaxString) return reason = "texture name too long", false;
  return true;
}

}  // namespace

namespace plat::dbo {

bool IsDbo(const uint8_t* bytes, size_t size) {
  return bytes && size >= sizeof kMagic && std::memcmp(bytes, kMagic, sizeof kMagic) == 0;
}

bool Read(const uint8_t* bytes, size_t size, Model& model, std::string& reason) {
  model = {};
  if (!IsDbo(bytes, size)) return reason = "not a .dbo model", false;
  // IsDbo has made sure that size covers the magic, so the subtraction cannot wrap.
  Reader r(bytes + sizeof kMagic, size - sizeof kMagic);
  uint32_t version, limbs, frames;
  if (!r.U32(version) || !r.U32(limbs) || !r.U32(frames)) return reason = "truncated header", false;
  if (version != kVersion) return reason = "unknown version " + std::to_string(version), false;
  if (limbs > kMaxLimbs) return reason = "too many limbs", false;
  model.limbs.resize(limbs);
  for (uint32_t i = 0; i < limbs; ++i) {
    Limb& l = model.limbs[i];
    uint32_t vertices, indices, stages;
    if (!r.String(l.name) || !r.I32(l.parent) || !r.Mat(l.local) || !r.U32(l.fvf) || !r.U32(vertices))
      return reason = "truncated limb " + std::to_string(i), false;
    // Every vertex takes at least 12 bytes: refuse counts the file cannot hold.
    if (vertices > r.Left() / 12) return reason = "vertex count beyond the file", false;
    // Checked before the streams are read, because the format decides which of them follow.
    if (TexCount(l.fvf) > 2 || !(l.fvf & 0x002)) return reason = "unsupported vertex format", false;
    if (!r.Floats(l.positions, size_t(vertices) * 3)) return reason = "truncated positions", false;
    if ((l.fvf & 0x010) && !r.Floats(l.normals, size_t(vertices) * 3)) return reason = "truncated normals", false;
    if ((l.fvf & 0x040) && !r.Words(l.colours, vertices)) return reason = "truncated colours", false;
    if (TexCount(l.fvf) >= 1 && !r.Floats(l.uv0, size_t(vertices) * 2)) return reason = "truncated uv", false;
    if (TexCount(l.fvf) >= 2 && !r.Floats(l.uv1, size_t(vertices) * 2)) return reason = "truncated uv", false;
    if (!r.U32(indices) || indices > r.Left() / 4) return reason = "truncated indices", false;
    // The result can be ignored: the line above has checked that the indices fit.
    r.Words(l.indices, indices);
    if (!r.U32(stages) || stages > kMaxStages) return reason = "bad stage count", false;
    l.textures.resize(stages);
    for (std::string& t : l.textures)
      if (!r.String(t)) return reason = "truncated texture name", false;
    if (!Consistent(l, i, reason)) return reason = "limb " + std::to_string(i) + ": " + reason, false;
  }
  // A matrix is 16 floats, 64 bytes: with 2 limbs and 1280 bytes left, at most 10 frames pass.
  // Testing limbs first avoids a division by zero.
  if (limbs > 0 && frames > r.Left() / (size_t(limbs) * 64)) return reason = "frame count beyond the file", false;
  // Frames without limbs take no bytes, so the file's size could not bound their number.
  if (limbs == 0 && frames > 0) return reason = "frames without limbs", false;
  model.frames.resize(frames);
  for (auto& frame : model.frames) {
    frame.resize(limbs);
    // Cannot run short, as the frame count was checked against the bytes left.
    for (Matrix& m : frame) r.Mat(m);
  }
  return true;
}

bool Write(const Model& model, std::vector<uint8_t>& bytes, std::string& reason) {
  bytes.clear();
  if (model.limbs.size() > kMaxLimbs) return reason = "too many limbs", false;
  for (size_t i = 0; i < model.limbs.size(); ++i)
    if (!Consistent(model.limbs[i], i, reason)) return reason = "limb " + std::to_string(i) + ": " + reason, false;
  for (const auto& frame : model.frames)
    if (frame.size() != model.limbs.size()) return reason = "a frame without a matrix per limb", false;
  std::vector<uint8_t> b(kMagic, kMagic + sizeof kMagic);
  PutU32(b, kVersion);
  PutU32(b, uint32_t(model.limbs.size()));
  PutU32(b, uint32_t(model.frames.size()));
  for (const Limb& l : model.limbs) {
    PutString(b, l.name);
    // A parent of -1 is stored as 0xFFFFFFFF, which I32 turns back into -1.
    PutU32(b, uint32_t(l.parent));
    for (float f : l.local) PutFloat(b, f);
    PutU32(b, l.fvf);
    // The one count for all the vertex streams below; Read derives their lengths from it and the
    // format.
    PutU32(b, uint32_t(l.VertexCount()));
    for (float f : l.positions) PutFloat(b, f);
    for (float f : l.normals) PutFloat(b, f);
    for (uint32_t c : l.colours) PutU32(b, c);
    for (float f : l.uv0) PutFloat(b, f);
    for (float f : l.uv1) PutFloat(b, f);
    PutU32(b, uint32_t(l.indices.size()));
    for (uint32_t i : l.indices) PutU32(b, i);
    PutU32(b, uint32_t(l.textures.size()));
    for (const std::string& t : l.textures) PutString(b, t);
  }
  for (const auto& frame : model.frames)
    for (const Matrix& m : frame)
      for (float f : m) PutFloat(b, f);
  bytes = std::move(b);
  return true;
}

}  // namespace plat::dbo
