#include "media/lib/kstars_star_file.h"

#include "media/lib/media_error.h"

namespace media {

namespace {

// Layout of the preamble: the description text, then a two-byte mark written as the number
// 0x4B53 in the writer's own byte order ("SK" on disk from a little-endian writer), a version
// byte and the 16-bit field count.
constexpr std::size_t kDescriptionBytes = 124;
// A field descriptor is 16 bytes: name[10], size int8, type uint8, scale int32.
constexpr std::size_t kBlockEntryBytes = 12;  // id, offset, count: three uint32

class Cursor {
 public:
  Cursor(const std::string& bytes, const std::string& name, bool swap) : bytes_(bytes), name_(name), swap_(swap) {}
  void Need(std::size_t n) const {
    Check(at_ + n <= bytes_.size(), name_ + ": header ends early (byte " + std::to_string(at_) + ")");
  }
  uint64_t Unsigned(std::size_t n) {
    Need(n);
    uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t k = swap_ ? i : n - 1 - i;
      v = (v << 8) | static_cast<unsigned char>(bytes_[at_ + k]);
    }
    at_ += n;
    return v;
  }
  std::string Chars(std::size_t n) {
    Need(n);
    std::string s = bytes_.substr(at_, n);
    at_ += n;
    std::size_t zero = s.find('\0');
    if (zero != std::string::npos) s.resize(zero);
    return s;
  }
  void SetSwap(bool swap) { swap_ = swap; }
  std::size_t At() const { return at_; }

 private:
  const std::string& bytes_;
  const std::string& name_;
  bool swap_;
  std::size_t at_ = 0;
};

bool IsNumeric(KStarsFieldType t) {
  return t != KStarsFieldType::kCharArray && t != KStarsFieldType::kString;
}

}  // namespace

KStarsStarFile KStarsStarFile::Parse(std::string bytes, const std::string& name) {
  KStarsStarFile file;
  file.bytes_ = std::move(bytes);
  file.name_ = name;
  const std::string& b = file.bytes_;

  Cursor in(b, name, false);
  file.description_ = in.Chars(kDescriptionBytes);
  in.Need(2);
  // The mark tells the byte order: 'S','K' is a little-endian file, 'K','S' a big-endian one.
  if (b[in.At()] == 'S' && b[in.At() + 1] == 'K') {
    file.swapBytes_ = false;
  } else if (b[in.At()] == 'K' && b[in.At() + 1] == 'S') {
    file.swapBytes_ = true;
  } else {
    throw MediaError(name + ": not a KStars binary data file (no byte-order mark)");
  }
  in.Unsigned(2);
  in.SetSwap(file.swapBytes_);
  in.Unsigned(1);  // version: the layout below is the only one in use
  std::size_t fieldCount = in.Unsigned(2);
  Check(fieldCount > 0 && fieldCount < 256, name + ": implausible field count " + std::to_string(fieldCount));

  std::size_t offset = 0;
  for (std::size_t i = 0; i < fieldCount; ++i) {
    KStarsField f;
    f.name = in.Chars(10);
    f.size = static_cast<int8_t>(in.Unsigned(1));
    uint64_t type = in.Unsigned(1);
    f.scale = static_cast<int32_t>(static_cast<uint32_t>(in.Unsigned(4)));
    Check(type <= static_cast<uint64_t>(KStarsFieldType::kString),
          name + ": field " + f.name + " has unknown type " + std::to_string(type));
    f.type = static_cast<KStarsFieldType>(type);
    Check(f.size > 0, name + ": field " + f.name + " has no size");
    if (IsNumeric(f.type)) {
      int expected = (f.type <= KStarsFieldType::kUint8) ? 1 : (f.type <= KStarsFieldType::kUint16 ? 2 : 4);
      Check(f.size == expected, name + ": field " + f.name + " has size " + std::to_string(f.size) +
                                    " for its type");
    }
    f.offset = offset;
    offset += static_cast<std::size_t>(f.size);
    file.fields_.push_back(f);
  }
  file.recordSize_ = offset;

  std::size_t blockCount = in.Unsigned(4);
  Check(blockCount * kBlockEntryBytes <= b.size(), name + ": index larger than the file");
  for (std::size_t i = 0; i < blockCount; ++i) {
    KStarsBlock blk;
    blk.id = static_cast<uint32_t>(in.Unsigned(4));
    blk.offset = static_cast<uint32_t>(in.Unsigned(4));
    blk.recordCount = static_cast<uint32_t>(in.Unsigned(4));
    std::size_t end = static_cast<std::size_t>(blk.offset) + static_cast<std::size_t>(blk.recordCount) * file.recordSize_;
    Check(blk.recordCount == 0 || (blk.offset >= in.At() && end <= b.size()),
          name + ": block " + std::to_string(blk.id) + " lies outside the file");
    for (uint32_t r = 0; r < blk.recordCount; ++r)
      file.records_.push_back({blk.offset + r * file.recordSize_, blk.id});
    file.blocks_.push_back(blk);
  }
  return file;
}

bool KStarsStarFile::HasField(std::string_view name) const {
  for (const KStarsField& f : fields_)
    if (f.name == name) return true;
  return false;
}

const KStarsField& KStarsStarFile::Field(std::string_view name) const {
  for (const KStarsField& f : fields_)
    if (f.name == name) return f;
  throw MediaError(name_ + ": no field \"" + std::string(name) + "\"");
}

int64_t KStarsStarFile::Integer(std::size_t record, const KStarsField& field) const {
  Check(IsNumeric(field.type), name_ + ": field " + field.name + " is not a number");
  const char* p = bytes_.data() + records_[record].offset + field.offset;
  uint64_t v = 0;
  for (int i = 0; i < field.size; ++i) {
    int k = swapBytes_ ? i : field.size - 1 - i;
    v = (v << 8) | static_cast<unsigned char>(p[k]);
  }
  switch (field.type) {
    case KStarsFieldType::kChar:
    case KStarsFieldType::kInt8: return static_cast<int8_t>(v);
    case KStarsFieldType::kInt16: return static_cast<int16_t>(v);
    case KStarsFieldType::kInt32: return static_cast<int32_t>(v);
    default: return static_cast<int64_t>(v);
  }
}

double KStarsStarFile::Scaled(std::size_t record, const KStarsField& field) const {
  double v = static_cast<double>(Integer(record, field));
  return field.scale > 0 ? v / field.scale : v;
}

std::string KStarsStarFile::Text(std::size_t record, const KStarsField& field) const {
  std::string s = bytes_.substr(records_[record].offset + field.offset, static_cast<std::size_t>(field.size));
  std::size_t zero = s.find('\0');
  if (zero != std::string::npos) s.resize(zero);
  return s;
}

}  // namespace media
