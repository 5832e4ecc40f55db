// Reader of the self-describing binary star files of KStars (namedstars.dat, unnamedstars.dat,
// starnames.dat, deepstars.dat). A file describes its own records: a text preamble, a byte-order
// mark, a list of field descriptors (name, size, type, scale) and an index of blocks (trixels)
// that gives where each block's records start and how many it holds. Every offset and field
// position is taken from the file itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace media {

// The star files hold the Hipparcos catalogue's places, on the J2000 equinox but at its own
// epoch, J1991.25; their proper motions carry each star to the J2000.0 epoch of the built
// catalogue.
constexpr double kKStarsPositionEpoch = 1991.25;
constexpr double kCatalogueEpoch = 2000.0;
constexpr double kKStarsEpochStepYears = kCatalogueEpoch - kKStarsPositionEpoch;

// The descriptor types of the format.
enum class KStarsFieldType : uint8_t {
  kChar = 0,
  kInt8 = 1,
  kUint8 = 2,
  kInt16 = 3,
  kUint16 = 4,
  kInt32 = 5,
  kUint32 = 6,
  kCharArray = 7,  // fixed-length characters
  kString = 8,     // characters up to a zero byte or the field size
};

struct KStarsField {
  std::string name;
  int size = 0;
  KStarsFieldType type = KStarsFieldType::kChar;
  int32_t scale = 0;       // the stored value times 1 / scale is the quantity, where scale > 0
  std::size_t offset = 0;  // byte offset inside a record, from the sizes of the fields before it
};

struct KStarsBlock {
  uint32_t id = 0;          // trixel number
  uint32_t offset = 0;      // absolute file offset of the block's first record
  uint32_t recordCount = 0;
};

class KStarsStarFile {
 public:
  // Parses the header and index of the file's bytes; throws MediaError on any inconsistency
  // (unknown type, a block past the end of the file, a truncated header).
  static KStarsStarFile Parse(std::string bytes, const std::string& name);

  const std::vector<KStarsField>& Fields() const { return fields_; }
  const std::vector<KStarsBlock>& Blocks() const { return blocks_; }
  std::size_t RecordSize() const { return recordSize_; }
  std::size_t RecordCount() const { return records_.size(); }
  uint32_t BlockOf(std::size_t record) const { return records_[record].block; }
  std::string_view Description() const { return description_; }

  bool HasField(std::string_view name) const;
  // Throws MediaError naming the file when the field is absent.
  const KStarsField& Field(std::string_view name) const;

  // The stored value of a numeric field, in the file's byte order.
  int64_t Integer(std::size_t record, const KStarsField& field) const;
  // The stored value divided by the descriptor's scale (the value itself when scale <= 0).
  double Scaled(std::size_t record, const KStarsField& field) const;
  // A character field up to its first zero byte.
  std::string Text(std::size_t record, const KStarsField& field) const;

 private:
  struct RecordRef {
    std::size_t offset;
    uint32_t block;
  };
  std::string bytes_;
  std::string name_;
  std::string description_;
  bool swapBytes_ = false;
  std::vector<KStarsField> fields_;
  std::vector<KStarsBlock> blocks_;
  std::vector<RecordRef> records_;  // in block order, records of a block in file order
  std::size_t recordSize_ = 0;
};

}  // namespace media
