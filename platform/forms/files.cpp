#include "platform/forms/files.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/forms/calls.h"
#include "platform/forms/errors.h"
#include "platform/os/files.h"
#include "platform/os/log.h"
#include "platform/os/safe_writer.h"

namespace {

FILE* OpenForInput(std::string_view path) {
  forms::RecordCall("Open " + std::string(path) + " For Input");
  FILE* f = plat::fopen_text(path, "r");
  if (!f) forms::Raise(plat::PathExists(path) ? forms::err::kAccessError : forms::err::kFileNotFound);
  return f;
}

// One line without its end; false at the end of the file.
bool LineInput(FILE* f, std::string& line) {
  line.clear();
  int c = std::fgetc(f);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line += char(c);
    c = std::fgetc(f);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();  // a lone CR before LF
  return true;
}

}  // namespace

namespace forms {

std::string ReadFirstLine(std::string_view path) {
  FILE* f = OpenForInput(path);
  std::string line;
  bool got = LineInput(f, line);
  std::fclose(f);
  if (!got) Raise(err::kInputPastEnd);
  return line;
}

std::vector<std::string> ReadUpToLines(std::string_view path, int count) {
  FILE* f = OpenForInput(path);
  std::vector<std::string> lines;
  std::string line;
  while (int(lines.size()) < count && LineInput(f, line)) lines.push_back(line);
  std::fclose(f);
  return lines;
}

std::vector<std::string> ReadLines(std::string_view path, int count) {
  std::vector<std::string> lines = ReadUpToLines(path, count);
  if (int(lines.size()) < count) Raise(err::kInputPastEnd);
  return lines;
}

void WriteLines(std::string_view path, const std::vector<std::string>& lines) {
  RecordCall("Open " + std::string(path) + " For Output");
  std::string mapped = plat::MapPath(path);
  size_t slash = mapped.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : mapped.substr(0, slash);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) Raise(err::kPathNotFound);
  // The runtime refused to open a read-only file, a folder or a device for output; a link is
  // never written through.
  std::string why;
  if (!plat::MayReplace(path, &why)) {
    plat::Log("file " + std::string(path) + " not written: " + why);
    Raise(err::kAccessError);
  }
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  if (!plat::ReplaceTextFile(path, text)) Raise(err::kAccessError);
}

}  // namespace forms
