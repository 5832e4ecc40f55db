// Paths and file access of the whole family. Every path is relative to the working folder
// and may use Windows spellings ("config\config.sol"); text files keep the Windows text-mode
// rules the fixed-width readers count on (CR LF written; CR LF or LF read).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// '\' becomes '/', repeated separators fold; when the exact spelling does not exist the path
// is resolved one component at a time ignoring case ("media\" against "Media/").
std::string MapPath(std::string_view path);

// Windows text mode: reading drops the CR of each CR LF pair and ends at a Ctrl-Z byte;
// writing turns each '\n' into CR LF. Modes "r", "w", "a".
FILE* fopen_text(std::string_view path, const char* mode);
// Plain binary open after path mapping.
FILE* fopen_bin(std::string_view path, const char* mode);

// Writes the bytes to "path.tmp" in the same folder, flushes it to disk and renames it over
// the path, so a failed write never leaves a half-written file.
bool ReplaceFile(std::string_view path, std::string_view bytes);
// The same, with the text translated to CR LF line ends first.
bool ReplaceTextFile(std::string_view path, std::string_view text);

// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(std::string_view path, std::string& bytes);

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
