// Paths and file access of the whole family. Every path is relative to the working folder
// and may use Windows spellings ("config\config.sol"); text files keep the Windows text-mode
// rules the fixed-width readers count on (CR LF written; CR LF or LF read).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/safe_writer.h"

namespace plat {

// '\' becomes '/', repeated separators fold; when the exact spelling does not exist the path
// is resolved one component at a time ignoring case ("media\" against "Media/").
std::string MapPath(std::string_view path);

// Largest files read whole (bytes): settings and other text files, and the media files
// (pictures, models, sounds, effects) loaded from a file. A larger file is refused.
inline constexpr size_t kTextFileLimit = size_t(1) << 20;
inline constexpr size_t kMediaFileLimit = size_t(256) << 20;

// Windows text mode: reading drops the CR of each CR LF pair and ends at a Ctrl-Z byte;
// writing turns each '\n' into CR LF. Modes "r", "w", "a". A text file is read whole when
// it is opened, so reading takes the limits of ReadWholeFile with kTextFileLimit; writing
// goes through the safe writer's streams (OpenWriteStream).
FILE* fopen_text(std::string_view path, const char* mode);
// The bytes of a file as a text-mode read gives them: CR LF as LF, nothing from a Ctrl-Z on.
std::string TextModeBytes(std::string_view raw);
// Plain binary open after path mapping. Reading opens only a regular file (no size limit:
// packs and columns check their own lengths); "wb" and "ab" are the safe writer's streams.
FILE* fopen_bin(std::string_view path, const char* mode);

// Why ReadWholeFile gave false: no such file, a kind other than a regular file (behind a
// link too), a file larger than the limit, or one that cannot be opened or read.
enum class ReadFault { kNone, kMissing, kNotRegular, kTooLarge, kUnreadable };
// Reads a whole file; false when it cannot be opened. Only a regular file is read (a link
// is followed only to one): a named pipe, a device or a folder is refused at once, without
// waiting on it, and so is a file larger than the limit; each refusal is logged.
bool ReadWholeFile(std::string_view path, std::string& bytes, size_t limit = kMediaFileLimit,
                   ReadFault* fault = nullptr);

bool FileExists(std::string_view path);  // a plain file (symbolic links not followed)
bool PathExists(std::string_view path);  // a file or a folder
// A real folder: a symbolic link to one does not count.
bool FolderExists(std::string_view path);
// Removes one plain file: never a folder, never through a symbolic link's target (a link
// itself is removed, its target is not touched).
bool DeleteFile(std::string_view path);
// Creates the folder and its parents (mode 0755).
bool MakeDirectory(std::string_view path);
// Names of the plain files of a folder (lstat, no recursion).
std::vector<std::string> ListDirectory(std::string_view path);

// Absolute folder of the running program (from /proc/self/exe).
std::string ProgramFolder();

}  // namespace plat
