/*
 * Keeps pictures under numbers and turns encoded bytes into 32-bit pixel words. Loading from a
 * file, from memory or in a batch goes through Decode and then Keep, which fills the registry or
 * records the error. Loaded pixels hold their encoded bytes and drop the words; the first use
 * through ImagePixels decodes them again and lets the bytes go. A batch shares a locked queue with
 * helper threads, while its results enter the registry on the thread that calls Finish.
 */
#include "platform/engine/images.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/engine/error.h"
#include "platform/engine/picture_decoder.h"
#include "platform/engine/registry.h"
#include "platform/engine/textures.h"
#include "platform/os/files.h"

namespace {

plat::Registry<plat::ImageState>& Images() {
  static plat::Registry<plat::ImageState> r;
  return r;
}

plat::ImageState* Find(int n) {
  plat::ImageState* s = Images().Find(n);
  if (!s || !s->data) {
    plat::SetFamilyError(plat::kFamilyImage);
    return nullptr;
  }
  return s;
}

// The picture decoded, or null with the reason.
// The picture decoded from its bytes, which it keeps to decode again; null with the reason.
std::shared_ptr<plat::ImageData> Decode(std::shared_ptr<const std::vector<uint8_t>> bytes, int flag, int divide,
                                        std::string& reason) {
  auto data = std::make_shared<plat::ImageData>();
  if (!plat::DecodeImage(bytes->data(), bytes->size(), divide, *data, reason)) return nullptr;
  // SetSource has to follow the decode: storing words goes through Get, which would drop a source
  // set earlier, and without a source GiveUp does nothing.
  data->pixels.SetSource(std::move(bytes), divide, data->width, data->height);
  // Most pictures loaded wait unseen (other bodies' maps, other qualities' pictures): they
  // keep their bytes only, and decode again when first drawn or read.
  data->pixels.GiveUp();
  data->textureFlag = flag == 1 ? 1 : 0;
  data->MarkAllDirty();
  return data;
}

bool Keep(int n, std::shared_ptr<plat::ImageData> data, const std::string& reason, const std::string& name) {
  if (!data) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyImage,
                   "image " + std::to_string(n) + " (" + name + ") not loaded: " + reason);
    return false;
  }
  Images().Create(n).data = std::move(data);
  return true;
}

bool Store(int n, const uint8_t* bytes, size_t size, int flag, int divide, const std::string& name) {
  std::string reason;
  auto data = Decode(std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size), flag, divide, reason);
  return Keep(n, std::move(data), reason, name);
}

// At most this many threads decode a batch: a large picture's decode is mostly memory traffic,
// which more threads would only share.
constexpr unsigned kDecodeThreads = 8;

}  // namespace

namespace plat {

ImageData::~ImageData() { gpu::Release(texture); }

void ImageData::MarkDirty(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, height - 1);
  if (first > last) return;
  // The clean state 0 ... -1 must not be merged: marking rows 10 to 12 would give 0 to 12.
  // Otherwise one range spans both marks: 10 to 12 and 40 to 41 become 10 to 41.
  if (dirtyFirst > dirtyLast) {
    dirtyFirst = first;
    dirtyLast = last;
  } else {
    dirtyFirst = std::min(dirtyFirst, first);
    dirtyLast = std::max(dirtyLast, last);
  }
}

ImageState* Image(int n) { return Images().Find(n); }

std::shared_ptr<ImageData> ImageShared(int n) {
  ImageState* s = Find(n);
  return s ? s->data : nullptr;
}

std::shared_ptr<ImageData> CreateImage(int n, int width, int height, int flag) {
  auto data = std::make_shared<ImageData>();
  data->width = std::max(width, 0);
  data->height = std::max(height, 0);
  data->pixels.assign(size_t(data->width) * data->height, 0xFF000000u);
  data->textureFlag = flag;
  data->MarkAllDirty();
  Images().Create(n).data = data;
  return data;
}

int ImageCount() { return int(Images().Size()); }
void ResetImages() { Images().Clear(); }

bool DecodePictureWords(const uint8_t* bytes, size_t size, int divide, std::vector<uint32_t>& result, int& w, int& h,
                        std::string& reason) {
  w = h = 0;
  std::vector<uint32_t> words;
  const bool png = size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1A\n", 8) == 0;
  if (png && !CheckPictureBytes(bytes, size, w, h, reason)) return false;
  if (!png || !DecodePngWords(bytes, size, w, h, words)) {
    DecodedPixels decoded = DecodePictureRgba(bytes, size, w, h, reason);
    if (!decoded) return false;
    words.assign(size_t(w) * h, 0);
    const uint8_t* p = decoded.get();
    for (uint32_t& word : words) {
      uint32_t v;
      std::memcpy(&v, p, 4);  // R, G, B, A: 0xAABBGGRR
      // Swaps red and blue: bytes 10 20 30 FF read as 0xFF302010 and become 0xFF102030.
      word = (v & 0xFF00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;
      p += 4;
    }
  }
  if (divide == 2 && (w > 1 || h > 1)) {
    // Box filter over 2 x 2 blocks; an odd last row or column repeats its neighbour.
    int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
    result.assign(size_t(hw) * hh, 0);
    const auto word = [&](int x, int y) { return words[size_t(y) * w + x]; };
    for (int y = 0; y < hh; ++y)
      for (int x = 0; x < hw; ++x) {
        // Halving rounds down: a width of 5 gives 2 columns made from columns 0 to 3, and column 4
        // is not read. The clamp matters for a side of 1, whose single row or column counts twice.
        int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
        int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        uint32_t q[4] = {word(x0, y0), word(x1, y0), word(x0, y1), word(x1, y1)};
        uint32_t sum4 = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          // Each channel, alpha too, is averaged alone and rounded to nearest: 1, 2, 2, 2 sum to
          // 7, and (7 + 2) / 4 is 2. The largest result, 1022 / 4 = 255, cannot spill into the
          // next channel.
          uint32_t sum = 0;
          for (uint32_t v : q) sum += (v >> shift) & 0xFF;
          sum4 |= ((sum + 2) / 4) << shift;
        }
        result[size_t(y) * hw + x] = sum4;
      }
    w = hw;
    h = hh;
  } else {
    result = std::move(words);
  }
  return true;
}

bool DecodeImage(const uint8_t* bytes, size_t size, int divide, ImageData& out, std::string& reason) {
  std::vector<uint32_t> words;
  int w = 0, h = 0;
  if (!DecodePictureWords(bytes, size, divide, words, w, h, reason)) return false;
  out.pixels = std::move(words);
  out.width = w;
  out.height = h;
  return true;
}

void ImagePixels::SetSource(std::shared_ptr<const std::vector<uint8_t>> bytes, int divide, int w, int h) {
  std::lock_guard<std::mutex> held(keeping_);
  source_ = std::move(bytes);
  divide_ = divide;
  width_ = w;
  height_ = h;
  givenUp_ = false;
  // Until a use sets kept_, Get takes the slow way through Keep. A null source leaves nothing to
  // decode from, so the words then count as kept.
  kept_.store(!source_, std::memory_order_release);
}

void ImagePixels::GiveUp() {
  std::lock_guard<std::mutex> held(keeping_);
  // Kept words may have been changed or be pointed at from outside, and their source is gone, so
  // they stay.
  if (!source_ || kept_.load(std::memory_order_relaxed)) return;
  // Swapping with an empty vector frees the memory, which clear() would not.
  Words().swap(words_);
  givenUp_ = true;
}

void ImagePixels::BackForUpload() {
  std::lock_guard<std::mutex> held(keeping_);
  // kept_ stays false and the source stays, so GiveUp can drop the words again after the upload.
  if (givenUp_) Decode();
}

void ImagePixels::Keep() const {
  std::lock_guard<std::mutex> held(keeping_);
  if (kept_.load(std::memory_order_relaxed)) return;
  if (givenUp_) Decode();
  // From here on the caller may change the words, and decoding the source again would lose that.
  source_.reset();
  // Stored last, with release: a reader that sees true in Get takes no lock and must find words_
  // complete.
  kept_.store(true, std::memory_order_release);
}

void ImagePixels::Decode() const {
  int w = 0, h = 0;
  std::string reason;
  Words words;
  if (!source_ || !DecodePictureWords(source_->data(), source_->size(), divide_, words, w, h, reason) || w != width_ ||
      h != height_) {
    // The same bytes decoded before; only memory can fail now.
    SetError(kErrFamilyBase + kFamilyImage, "an image's pixels could not be decoded again: " + reason);
    // Black at the stored size keeps every index below width_ * height_ valid after a failure.
    words.assign(size_t(width_) * height_, 0xFF000000u);
  }
  words_ = std::move(words);
  givenUp_ = false;
}


}  // namespace plat

namespace eng {

void LoadImage(const char* file, int image, int textureFlag, int divide) {
  std::string bytes;
  std::string name = file ? file : "";
  if (!plat::ReadWholeFile(name, bytes)) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyImage,
                   "image " + std::to_string(image) + ": cannot open " + name);
    return;
  }
  Store(image, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), textureFlag, divide, name);
}

void LoadImageFlag(const char* file, int image, int textureFlag) { LoadImage(file, image, textureFlag, 0); }

bool LoadImageFromMemory(const uint8_t* bytes, size_t size, int image, int textureFlag, int divide) {
  return Store(image, bytes, size, textureFlag, divide, "memory");
}

struct ImageBatch::Work {
  struct Job {
    plat::FilePlace place;
    int image = 0, flag = 0, divide = 0;
    std::shared_ptr<plat::ImageData> data;
    std::string reason;
  };
  // Jobs are held by pointer so that the addresses in waiting stay good when this vector grows.
  std::vector<std::unique_ptr<Job>> jobs;  // this thread's alone
  std::mutex lock;
  std::condition_variable wake;
  std::deque<Job*> waiting;
  bool closing = false;
  std::vector<std::thread> helpers;

  static void Run(Job& job) {
    // An exception leaving a thread's function would end the program; a failed allocation becomes
    // the job's reason instead, and data stays null.
    try {
      std::vector<uint8_t> bytes;
      if (plat::ReadFilePlace(job.place, bytes))
        job.data = Decode(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), job.flag, job.divide,
                          job.reason);
      else
        job.reason = "its bytes cannot be read";
    } catch (const std::bad_alloc&) {
      job.reason = "out of memory";
    }
    job.place = plat::FilePlace();
  }
  // Takes waiting jobs until there are none; a helper waits for more until the batch closes.
  void Serve(bool helper) {
    for (;;) {
      Job* job = nullptr;
      {
        std::unique_lock<std::mutex> held(lock);
        if (helper) wake.wait(held, [this] { return closing || !waiting.empty(); });
        // After the wait an empty queue means closing is set, so a helper leaves only when every
        // queued job is taken.
        if (waiting.empty()) return;
        job = waiting.front();
        waiting.pop_front();
      }
      Run(*job);
    }
  }
};

ImageBatch::ImageBatch() : work_(std::make_unique<Work>()) {}

ImageBatch::~ImageBatch() { Finish(); }

void ImageBatch::Add(plat::FilePlace place, int image, int textureFlag, int divide) {
  auto job = std::make_unique<Work::Job>();
  job->place = std::move(place);
  job->image = image;
  job->flag = textureFlag;
  job->divide = divide;
  Work& w = *work_;
  {
    std::lock_guard<std::mutex> held(w.lock);
    w.waiting.push_back(job.get());
  }
  w.jobs.push_back(std::move(job));
  w.wake.notify_one();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // One helper per job up to the cores or kDecodeThreads, whichever is less: with 4 cores, 2 jobs
  // start at most 2 helpers and 10 jobs at most 4.
  if (w.helpers.size() < std::min(cores, kDecodeThreads) && w.helpers.size() < w.jobs.size()) {
    try {
      w.helpers.emplace_back([&w] { w.Serve(true); });
    } catch (const std::system_error&) {
      // No more threads: those started and Finish decode the rest.
    }
  }
}

void ImageBatch::Finish() {
  Work& w = *work_;
  {
    std::lock_guard<std::mutex> held(w.lock);
    // Set under the lock, since a helper that has just tested closing and is about to sleep would
    // otherwise miss the wake.
    w.closing = true;
  }
  w.wake.notify_all();
  // This thread decodes too, which finishes the batch even if no helper could be started.
  w.Serve(false);
  for (std::thread& t : w.helpers) t.join();
  w.helpers.clear();
  // After the joins no helper touches a job. The order is that of Add, so of two good pictures for
  // one number the one added later stays.
  for (const auto& job : w.jobs) Keep(job->image, std::move(job->data), job->reason, "memory");
  w.jobs.clear();
  w.closing = false;
}

int ImageExists(int image) {
  const plat::ImageState* s = Images().Find(image);
  return s && s->data ? 1 : 0;
}

void DeleteImage(int image) {
  // Objects and sprites keep their own reference; only the number goes.
  Images().Erase(image);
}

int ImageWidth(int image) {
  plat::ImageState* s = Find(image);
  return s ? s->data->width : 0;
}

int ImageHeight(int image) {
  plat::ImageState* s = Find(image);
  return s ? s->data->height : 0;
}

uint32_t ImagePixel(int image, int x, int y) {
  plat::ImageState* s = Find(image);
  // An empty picture has no pixel to clamp to: std::clamp needs a low bound not above the high
  // one, and width - 1 would be -1.
  if (!s || s->data->width <= 0 || s->data->height <= 0) return 0;
  const plat::ImageData& d = *s->data;
  x = std::clamp(x, 0, d.width - 1);
  y = std::clamp(y, 0, d.height - 1);
  return d.pixels[size_t(y) * d.width + x];
}

ImageSurfaceView ImageSurface(int image) {
  ImageSurfaceView view;
  plat::ImageState* s = Find(image);
  if (!s) return view;
  plat::ImageData& d = *s->data;
  d.surfaceOpen = true;
  // Fit may reallocate the marks, so it comes before their address is taken.
  plat::tiles::Fit(d);
  view.writtenTiles = d.tiles.written.data();
  view.tileColumns = d.tiles.columns;
  // data() goes through Get, which marks the words as kept; GiveUp then leaves them in place under
  // this pointer.
  view.bytes = reinterpret_cast<uint8_t*>(d.pixels.data());
  view.pitch = d.width * 4;
  view.format = 22;  // X8R8G8B8: four bytes per pixel
  view.width = d.width;
  view.height = d.height;
  view.keep = s->data;
  return view;
}

void MarkImageSurfaceWrites(int image) {
  // Update compares only the marked tiles when its frame equals this number: at texture frame 41
  // it is 42, and an Update for 43 compares the whole surface again.
  if (plat::ImageState* s = Find(image)) s->data->marksFrame = plat::render::TextureFrame() + 1;
}

}  // namespace eng
