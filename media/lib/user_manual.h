// The two user manuals the Help menu opens ("User manual.html", "Manual de Usuario.html"):
// every menu and item of the simulator's menu bar in one language with its key hint, the
// list of keys taken from the hints, and a short introduction. UTF-8 HTML.
#pragma once
#include <string>

namespace media {

inline constexpr const char* kEnglishManualName = "User manual.html";
inline constexpr const char* kSpanishManualName = "Manual de Usuario.html";

// The whole page; the same table always gives the same bytes.
std::string UserManualHtml(bool spanish);

// A menu text as the manual shows it: the access marks taken out ("&&" stays one "&"), the
// key hint (after the tab) left out.
std::string MenuLabel(const char* cp1252);
// The key hint of a menu text (after its tab), empty when it has none.
std::string MenuKeyHint(const char* cp1252);
// Text for HTML: & < > " ' escaped, Windows-1252 turned into UTF-8.
std::string EscapeHtml(const std::string& cp1252);

}  // namespace media
