#include "media/lib/user_manual.h"

#include <set>
#include <utility>
#include <vector>

#include "core/services/menu_resource.h"
#include "platform/os/text1252.h"

namespace media {

namespace {

struct ManualWords {
  const char* lang;
  const char* title;
  const char* introduction[3];
  const char* menusHeading;
  const char* keysHeading;
  const char* keyColumn;
  const char* commandColumn;
  const char* inSpaceship;
};

// The introductions are UTF-8 already; everything taken from the menu table is Windows-1252.
const ManualWords kEnglish = {
    "en",
    "Orvex Solar System &mdash; User manual",
    {"Orvex Solar System is a real-time 3D astronomy simulator: the Sun with its planets, moons, asteroids "
     "and a comet, the 9132 stars of its catalogue with their constellations, nebulae, star clusters and "
     "galaxies. You fly an orbital or a free camera between them and run the simulation clock forwards or "
     "backwards.",
     "Every command is on the menu bar at the top of the window. Open a menu with the mouse, or with Alt or "
     "F10 and the underlined letters; the arrow keys move through the menus, Enter chooses and Esc closes. "
     "The Space bar shows or hides the menu bar.",
     "A command that has a key shows it on the right of its menu item; the list of keys at the end of this "
     "manual gathers them. A tick shows what is on; a greyed item cannot be chosen at the moment."},
    "Menus",
    "Keys",
    "Key",
    "Command",
    "in spaceship mode",
};

const ManualWords kSpanish = {
    "es",
    "Orvex Solar System &mdash; Manual de Usuario",
    {"Orvex Solar System es un simulador astronómico en 3D en tiempo real: el Sol con sus planetas, lunas, "
     "asteroides y un cometa, las 9132 estrellas de su catálogo con sus constelaciones, nébulas, cúmulos de "
     "estrellas y galaxias. Se vuela con una cámara orbital o libre entre ellos y el reloj de la simulación "
     "avanza o retrocede.",
     "Todas las órdenes están en la barra de menús de la parte superior de la ventana. Abra un menú con el "
     "ratón, o con Alt o F10 y las letras subrayadas; las flechas recorren los menús, Intro elige y Esc "
     "cierra. La barra de espacios muestra u oculta la barra de menús.",
     "Una orden que tiene tecla la muestra a la derecha de su elemento de menú; la lista de teclas al final "
     "de este manual las reúne. Una marca indica lo que está activado; un elemento en gris no se puede "
     "elegir en ese momento."},
    "Menús",
    "Teclas",
    "Tecla",
    "Orden",
    "en modo nave espacial",
};

const char* TextOf(const MenuCommandRow& row, bool spanish) { return spanish ? row.spanish : row.english; }

std::string ItemLine(const std::string& text, const char* shipText, const ManualWords& words) {
  std::string line = "<span class=\"item\">" + EscapeHtml(MenuLabel(text.c_str())) + "</span>";
  std::string hint = MenuKeyHint(text.c_str());
  if (!hint.empty()) line += " <kbd>" + EscapeHtml(hint) + "</kbd>";
  if (shipText) {
    line += " <span class=\"ship\">(" + std::string(words.inSpaceship) + ": " + EscapeHtml(MenuLabel(shipText));
    std::string shipHint = MenuKeyHint(shipText);
    if (!shipHint.empty()) line += " <kbd>" + EscapeHtml(shipHint) + "</kbd>";
    line += ")</span>";
  }
  return line;
}

// The rows after a popup at depth + 1, up to the next row of its own depth or less.
void WriteMenuRows(std::string& out, int& i, int depth, bool spanish, const ManualWords& words) {
  out += "<ul>\n";
  while (i < kMenuCommandRows && MenuCommandTable[i].depth >= depth) {
    const MenuCommandRow& row = MenuCommandTable[i];
    ++i;
    if (row.kind == MenuRowKind::kSeparator) {
      out += "<li class=\"separator\" role=\"separator\"></li>\n";
    } else if (row.kind == MenuRowKind::kItem) {
      out += "<li>" + ItemLine(TextOf(row, spanish), spanish ? row.shipSpanish : row.shipEnglish, words) + "</li>\n";
    } else {
      std::string hint = MenuKeyHint(TextOf(row, spanish));
      out += "<li><span class=\"popup\">" + EscapeHtml(MenuLabel(TextOf(row, spanish))) + "</span>";
      if (!hint.empty()) out += " <kbd>" + EscapeHtml(hint) + "</kbd>";
      out += "\n";
      WriteMenuRows(out, i, row.depth + 1, spanish, words);
      out += "</li>\n";
    }
  }
  out += "</ul>\n";
}

void WriteKeyList(std::string& out, bool spanish, const ManualWords& words) {
  std::vector<std::pair<std::string, std::string>> keys;
  std::set<std::pair<std::string, std::string>> seen;
  auto add = [&](const char* text) {
    if (!text) return;
    std::pair<std::string, std::string> key{MenuKeyHint(text), MenuLabel(text)};
    if (key.first.empty() || !seen.insert(key).second) return;
    keys.push_back(key);
  };
  for (int i = 0; i < kMenuCommandRows; ++i) {
    const MenuCommandRow& row = MenuCommandTable[i];
    if (row.kind == MenuRowKind::kSeparator) continue;
    add(TextOf(row, spanish));
    add(spanish ? row.shipSpanish : row.shipEnglish);
  }
  out += "<table>\n<tr><th>" + std::string(words.keyColumn) + "</th><th>" + words.commandColumn + "</th></tr>\n";
  for (auto& [hint, label] : keys) out += "<tr><td><kbd>" + EscapeHtml(hint) + "</kbd></td><td>" + EscapeHtml(label) + "</td></tr>\n";
  out += "</table>\n";
}

}  // namespace

std::string MenuLabel(const char* cp1252) {
  std::string label;
  for (const char* c = cp1252; *c && *c != '\t'; ++c) {
    if (*c == '&') {
      if (c[1] != '&') continue;
      ++c;
    }
    label += *c;
  }
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return label;
}

std::string MenuKeyHint(const char* cp1252) {
  std::string text = cp1252;
  size_t tab = text.find('\t');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

std::string EscapeHtml(const std::string& cp1252) {
  std::string out;
  for (char c : plat::ToUtf8(cp1252)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UserManualHtml(bool spanish) {
  const ManualWords& w = spanish ? kSpanish : kEnglish;
  std::string out = "<!DOCTYPE html>\n<html lang=\"" + std::string(w.lang) + "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                    w.title + "</title>\n<style>\n"
                    "body { font-family: sans-serif; max-width: 50em; margin: 2em auto; line-height: 1.4; }\n"
                    "kbd { font-family: monospace; background: #eee; border: 1px solid #bbb; padding: 0 0.3em; }\n"
                    ".popup { font-weight: bold; }\n.ship { color: #555; }\n"
                    ".separator { list-style: none; border-top: 1px solid #ccc; margin: 0.3em 0; }\n"
                    "table { border-collapse: collapse; }\ntd, th { border: 1px solid #ccc; padding: 0.2em 0.6em; text-align: left; }\n"
                    "</style>\n</head>\n<body>\n<h1>" + w.title + "</h1>\n";
  for (const char* paragraph : w.introduction) out += "<p>" + std::string(paragraph) + "</p>\n";
  out += "<h2>" + std::string(w.menusHeading) + "</h2>\n";
  int i = 0;
  while (i < kMenuCommandRows) {
    const MenuCommandRow& bar = MenuCommandTable[i++];
    out += "<h3>" + EscapeHtml(MenuLabel(TextOf(bar, spanish))) + "</h3>\n";
    WriteMenuRows(out, i, 2, spanish, w);
  }
  out += "<h2>" + std::string(w.keysHeading) + "</h2>\n";
  WriteKeyList(out, spanish, w);
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace media
