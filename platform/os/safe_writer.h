// The one writer of every file the family writes (settings, exchange files, name lists, logs,
// pack members, pictures). Nothing is written through a name that is not a plain file: a
// symbolic link, a named pipe, a device or a folder in its place is refused and left as it
// is, together with whatever it leads to; so is a file that is read-only (no write bit at
// all, or one this user may not write). A refusal or a failed write is logged ("file NAME not
// written: REASON"), gives false (or a null stream) and, when asked, the reason in *why; the
// old file then stays as it was. Paths take the spellings of MapPath.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace plat {

// Replaces a file whole: the bytes go to "path.tmp", made new and exclusive (a stale regular
// file of that name is removed first; a link or any other kind refuses the write), flushed to
// disk and renamed onto the name, with the old file's permissions. Until the rename the old
// file is whole, so a crash or a full disk never leaves half of it.
bool ReplaceFile(std::string_view path, std::string_view bytes, std::string* why = nullptr);
// The same with the text's line ends written as CR LF.
bool ReplaceTextFile(std::string_view path, std::string_view text, std::string* why = nullptr);
// The same without the flush to disk: for a pack member written only to be loaded and removed.
bool ReplaceScratchFile(std::string_view path, std::string_view bytes, std::string* why = nullptr);

// Writes a file that must not exist yet (made with O_CREAT | O_EXCL | O_NOFOLLOW): the entries
// of a folder made fresh. Whatever stands at the name already refuses the write.
bool CreateNewFile(std::string_view path, std::string_view bytes, std::string* why = nullptr);

// Makes a folder that the programs fill and empty (the name lists) fresh: every entry is
// removed (a link itself, never what it leads to; a folder inside is left, as nothing is
// removed recursively), then the folder is removed and made anew. Missing, it is made with its
// parents. A link, a file or anything else in its place refuses. True when a real folder
// stands there at the end.
bool MakeFreshFolder(std::string_view path, std::string* why = nullptr);

// Keeps a damaged file aside under another name by renaming it, its bytes and permissions
// whole: only a plain file at `path` (never a link or what it leads to) moves, and only onto
// nothing or a plain file, which it replaces.
bool KeepAside(std::string_view path, std::string_view asPath, std::string* why = nullptr);

// Whether ReplaceFile may write the name now: nothing there (in a folder that exists) or a
// plain file this user may write, with no link or other kind at its ".tmp". Nothing is logged.
bool MayReplace(std::string_view path, std::string* why = nullptr);

// The streams of fopen_bin and fopen_text with a writing mode:
//   "w": the text goes to the exclusive "path.tmp" and replaces the name when fclose ends it
//        (fclose's result says whether it did); without an fclose the name is never touched.
//   "a": adds to the end of a plain file with no other hard link (made new when missing), as
//        the logs are written while a program runs.
FILE* OpenWriteStream(std::string_view path, const char* mode);

}  // namespace plat
