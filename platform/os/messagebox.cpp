#include "platform/os/messagebox.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/os/hooks.h"
#include "platform/os/log.h"
#include "platform/os/safe_writer.h"
#include "platform/os/text1252.h"

namespace {
std::vector<plat::test::RecordedBox> g_boxes;

void Record(const std::string& title, const std::string& text) {
  g_boxes.push_back({title, text});
  if (const char* log = std::getenv("ORVEX_MESSAGEBOX_LOG")) {
    if (FILE* f = plat::OpenWriteStream(log, "ab")) {
      std::fprintf(f, "%s\t%s\n", plat::ToUtf8(title).c_str(), plat::ToUtf8(text).c_str());
      std::fclose(f);
    }
  }
}
}  // namespace

namespace win {

int MessageBox(const std::string& title, const std::string& text) {
  if (plat::hooks::messageBox) return plat::hooks::messageBox(title, text);
  Record(title, text);
  plat::Log("message box \"" + plat::ToUtf8(title) + "\": " + plat::ToUtf8(text));
  if (plat::TestMode() || std::getenv("ORVEX_MESSAGEBOX_LOG")) return IDOK;
  bool hidden = SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE;
  if (hidden) SDL_ShowCursor(SDL_ENABLE);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, plat::ToUtf8(title).c_str(), plat::ToUtf8(text).c_str(), nullptr);
  if (hidden) SDL_ShowCursor(SDL_DISABLE);
  return IDOK;
}

int MessageBoxA(void*, const char* text, const char* title, unsigned) {
  return MessageBox(title ? title : "", text ? text : "");
}

}  // namespace win

namespace plat::test {
const std::vector<RecordedBox>& MessageBoxes() { return g_boxes; }
void ClearMessageBoxes() { g_boxes.clear(); }
}  // namespace plat::test
