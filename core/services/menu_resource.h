// Menu resource 105 of the simulator: the menu bar's layout, every command id, the texts in
// English and Spanish and what choosing each item does. The window procedure dispatches from
// it, the menu loading builds the bar and its language from it, and the media builder writes
// the user manuals from it. Texts are Windows-1252; "&" marks the access letter and what
// follows "\t" is the key hint.
//
// Contents
//   Row kinds and actions
//   Row builders
//   The table
//   Ids the window procedure ignores
#pragma once
#include <cstddef>
#include <cstdint>

// ---- Row kinds and actions ----

enum class MenuRowKind : uint8_t { kPopup, kItem, kSeparator };

// What choosing an item does besides setting its request byte (kRequest does only that).
enum class MenuAction : uint8_t {
  // The default of every row. A row that only changes which bytes are set, such as 40141 with Sets
  // and AlsoSets, stays on this action.
  kRequest,
  // Used by item 40079 alone. Does takes its request away, so this action is all that the choice
  // leads to.
  kHideMenuBar,      // the bar goes; CameraMouseControl stays as it is
  // The rows are 40200, 40169, 40182, 40175 and 40176. They carry the same action, value 0 and no
  // request, so only the command id tells which setting is meant.
  kSettingsSwitch,   // one of the five on/off settings written into config\config.sol
  kRaDecSwitch,
  // This action and the next two belong to one row each: 40152, 40013 and 40149. Their request is
  // 0, so the dispatcher has to carry them out itself.
  kUserTips,
  kUserManual,
  kWebPage,
  // Twenty-one rows run from 10 down to -10, with 0 for "Normal". The step must come from the
  // value and not from the id, because the ids are not in one run: 40050 is step 4 but 40100 is
  // step 3, and 40094 is -3 but 40092 is -4.
  kTimeSpeedStep,    // value: the step
  // Does sets the request of row 40102 to 0, so 40287 cannot be read from that row; the code that
  // carries out the action has to supply it.
  kCameraMouse,      // inverts CameraMouseControl; in spaceship mode request 40287
  // Row 40036 keeps its own request and clears 40037, and the orbital row does the reverse.
  // Choosing one camera thus withdraws a request for the other that is still waiting.
  kFreeCamera,
  kOrbitalCamera,
  // The three sizes form a cycle and the shared request 40062 moves one step on. "Real" stores 2,
  // which steps round to 0; "Reduced" stores 0, which steps to 1; "Smallest" stores 1, which steps
  // to 2.
  kOrbitSize,        // value: the size stored, one step before the size wanted
  // The rows 40117, 40118 and 40119 all set request 40117, so the value is what tells the three
  // speeds apart.
  kCameraSpeed,      // value: 0 fast, 1 normal, 2 slow
  // Shared by 40195, 40196 and 40197, all with value 0. Each keeps its own request, and that is
  // what separates them. The "Off" item 40198 does not use this action; it is a plain request.
  kShadows,
  kParticleAmount,
  // Like the particle amount and the volume, this action keeps the item's request, so row 40180
  // has both an action and the request byte 40180.
  kCameraFov,
  kVolume,
};

// One row of the menu, made entirely at compile time. A builder makes the basic row and the
// methods below each return a changed copy, so calls can be chained and the row they start from is
// untouched. The chain runs from left to right, which matters where two methods write the same
// field: Does can set the request to 0, so a Sets placed before it may be lost, while a Sets
// placed after it stands.
struct MenuCommandRow {
  // There is no end mark for a popup: it ends at the first row that is not deeper than itself.
  // Item 40107 at depth 3 lies in "Objects" at depth 2, which lies in "Simulation" at depth 1; the
  // Separator(2) after 40111 closes "Objects" and belongs to "Simulation" again.
  uint8_t depth = 1;  // 1 = the menu bar; a popup opens the rows of the next depth after it
  // A row left at its defaults is a separator, which is why the Separator builder sets only the
  // depth.
  MenuRowKind kind = MenuRowKind::kSeparator;
  // The ids lie above 32767, so the field has to be unsigned to hold them in 16 bits.
  uint16_t id = 0;  // command id of an item, 0 otherwise
  // The two main texts default to empty strings and not to null, so they can be read on a
  // separator too. The ship texts below do default to null and need a test first.
  const char* english = "";
  // On a row marked keepsText this repeats the English text, so both columns are filled there as
  // well.
  const char* spanish = "";
  // The texts in spaceship mode; null when the item keeps its texts.
  const char* shipEnglish = nullptr;
  // InShip sets this together with shipEnglish, so testing one of the two for null is enough for a
  // row built that way. Three rows have them: 40065, 40035 and 40139.
  const char* shipSpanish = nullptr;
  // The item keeps its resource (English) text in both languages.
  bool keepsText = false;
  // The action comes in addition to the bytes below. Whether a row with an action also has a
  // request is decided in Does.
  MenuAction action = MenuAction::kRequest;
  // Request bytes: `request` is set (0 = none), `alsoSets` too, `clears` is cleared.
  uint16_t request = 0;
  // A second byte for a command that needs a qualifier. Item 40141 sets 40140, the time speed
  // increase, and also 40141, which marks it as the large one.
  uint16_t alsoSets = 0;
  // Holds one id, the request that must not remain set beside this row's own.
  uint16_t clears = 0;
  // Its meaning depends on the action, and it stays 0 where the action needs none. A 0 can also be
  // a real value: the "Normal" time step, the fast camera speed or the stored size of "Reduced".
  // Read it only after looking at the action.
  int8_t value = 0;
  // WaitForInputRelease before and after the command.
  bool waitBefore = false;
  // The two waits are independent. Item 40033 has both, while the other rows that wait do so only
  // afterwards.
  bool waitAfter = false;
  // Who acts on the request: H command handlers, C camera, S spaceship controls, P planetary
  // system update, R the frame loop.
  const char* consumers = "";

  // Changes the texts only: the id, the request and the action stay the same in spaceship mode.
  // Item 40065 reads "Auto Orbit" or "Automatic Pilot" and sets request 40065 either way. Both
  // languages are given in one call, so a row cannot end up with a ship text in just one of them.
  constexpr MenuCommandRow InShip(const char* en, const char* es) const {
    MenuCommandRow r = *this;
    r.shipEnglish = en;
    r.shipSpanish = es;
    return r;
  }
  // For texts that are the same in both languages, such as the time steps and "Max", "Med" and
  // "Min", and for the shadows popup with its items, which stay in English.
  constexpr MenuCommandRow KeepsText() const {
    MenuCommandRow r = *this;
    r.keepsText = true;
    return r;
  }
  // Sets the action and its value, then decides whether the request that Item filled in survives.
  // The actions named in the condition keep it; any other action except kRequest loses it. So
  // 40036 with kFreeCamera still requests 40036, while 40102 with kCameraMouse ends with request
  // 0. A new action that relies on its request byte must be added to the condition, or its rows
  // will silently request nothing. The alsoSets and clears fields are not touched. The value is
  // narrowed to 8 signed bits, so it has to lie within -128 to 127.
  constexpr MenuCommandRow Does(MenuAction a, int v = 0) const {
    MenuCommandRow r = *this;
    r.action = a;
    r.value = int8_t(v);
    // Items carried out at once set no request of their own.
    if (a != MenuAction::kRequest && a != MenuAction::kFreeCamera && a != MenuAction::kOrbitalCamera &&
        a != MenuAction::kOrbitSize && a != MenuAction::kCameraSpeed && a != MenuAction::kShadows &&
        a != MenuAction::kParticleAmount && a != MenuAction::kCameraFov && a != MenuAction::kVolume)
      r.request = 0;
    return r;
  }
  // Replaces the request that Item took from the id, while the id stays the item's own. This lets
  // several items share one request byte: 40062, 40063 and 40064 all set 40062, and 40283 in the
  // spaceship menu sets 40035, the request of the item in the navigation menu.
  constexpr MenuCommandRow Sets(int id) const {
    MenuCommandRow r = *this;
    r.request = uint16_t(id);
    return r;
  }
  // Adds a byte beside the request and does not replace it. There is room for one, so a second
  // call would overwrite the first.
  constexpr MenuCommandRow AlsoSets(int id) const {
    MenuCommandRow r = *this;
    r.alsoSets = uint16_t(id);
    return r;
  }
  // Removes what an earlier choice may have left behind. If 40141 was chosen and its byte is still
  // set, choosing the plain increase 40140 clears it, so the small step is not taken for a large
  // one. As with AlsoSets, a second call would replace the first id.
  constexpr MenuCommandRow Clears(int id) const {
    MenuCommandRow r = *this;
    r.clears = uint16_t(id);
    return r;
  }
  // Item 40033, which selects an object with the mouse, is the one row that uses this.
  constexpr MenuCommandRow WaitsBefore() const {
    MenuCommandRow r = *this;
    r.waitBefore = true;
    return r;
  }
  // Used where the same press should not count again once the command is done, as with the next
  // and previous object, the camera choice and the orbit size.
  constexpr MenuCommandRow WaitsAfter() const {
    MenuCommandRow r = *this;
    r.waitAfter = true;
    return r;
  }
};

// ---- Row builders ----

namespace menu_rows {
// A popup has no command id and no request, so it can never be chosen as a command. Its rows must
// follow it directly, one depth further down. The texts are kept as pointers, here and in Item, so
// they have to be string literals or other static storage.
constexpr MenuCommandRow Popup(int depth, const char* en, const char* es) {
  MenuCommandRow r;
  r.depth = uint8_t(depth);
  r.kind = MenuRowKind::kPopup;
  r.english = en;
  r.spanish = es;
  return r;
}
// The depth is that of the neighbours it divides, not of the popup above them. A separator with
// too small a depth would close the popup early.
constexpr MenuCommandRow Separator(int depth) {
  MenuCommandRow r;
  r.depth = uint8_t(depth);
  return r;
}
// An item that sets its own request byte.
constexpr MenuCommandRow Item(int depth, int id, const char* en, const char* es, const char* consumers) {
  // The methods of MenuCommandRow start from this row and change what differs, so an item without
  // any of them is a plain request with its own id.
  MenuCommandRow r;
  r.depth = uint8_t(depth);
  r.kind = MenuRowKind::kItem;
  r.id = uint16_t(id);
  r.english = en;
  r.spanish = es;
  // The default that most items rely on: the request byte has the same number as the command id.
  // Sets changes it afterwards and Does may set it to 0.
  r.request = uint16_t(id);
  // Letters separated by a comma and a space when there are several consumers: "H, S" means the
  // command handlers and the spaceship controls.
  r.consumers = consumers;
  return r;
}
}  // namespace menu_rows

// ---- The table ----

inline constexpr int kFirstCommandId = 40001;
// Both ends are included, which makes 40291 - 40001 + 1 = 291 ids. An item with a higher id needs
// this bound raised, and the ids skipped on the way belong in kUnusedMenuIds.
inline constexpr int kLastCommandId = 40291;

namespace menu_rows {
// The order of the rows is the layout of the menu, so moving a row moves the item, and moving a
// popup means moving all its deeper rows with it. Some texts are split into two literals because a
// hex escape takes every hex digit that follows: "N\xE9" "bulas" would read the b as part of the
// escape if it were joined, while "C\xFAmulos" needs no split, since m is not a hex digit. An item
// that takes over an unused id must also have that id removed from kUnusedMenuIds.
inline constexpr MenuCommandRow kRows[] = {
    Popup(1, "&Simulation", "&Simulaci\xF3n"),
    Popup(2, "&Objects", "&Objetos"),
    Item(3, 40107, "&Asteroids", "&Asteroides", "H"),
    Item(3, 40108, "&Nebulae", "&N\xE9" "bulas", "H"),
    Item(3, 40109, "&Star Clusters", "&C\xFAmulos de Estrellas", "H"),
    Item(3, 40110, "&Galaxies", "&Galaxias", "H"),
    Item(3, 40111, "&Far Galaxies", "Galaxias Le&janas", "H"),
    Separator(2),
    Item(2, 40079, "&Show/Hide Menu\tSpace Bar", "&Mostrar/Ocultar Men\xFA\tBarra de Espacios", "").Does(MenuAction::kHideMenuBar),
    Item(2, 40150, "&Configuration Menu...", "Men\xFA de &Configuraci\xF3n...", "H"),
    Item(2, 40078, "C&lassic Menu...", "Men\xFA C&l\xE1sico...", "H"),
    Separator(2),
    Item(2, 40001, "&Quit\tEsc", "&Salir\tEsc", "R"),
    Popup(1, "&Navigation", "&Navegaci\xF3n"),
    Item(2, 40114, "&Next Object\tLMB", "Objeto &Siguiente\tBIR", "H").WaitsAfter(),
    Item(2, 40115, "&Previous Object\tRMB", "Objeto &Anterior\tBDR", "H").WaitsAfter(),
    Separator(2),
    Item(2, 40059, "Next &Type of Object\tLeft Control", "Siguiente &Tipo de Objeto\tControl Izquierdo", "H"),
    Separator(2),
    Item(2, 40065, "&Auto Orbit\tA", "Auto O&rbitar\tA", "H, S").InShip("&Automatic Pilot\tA", "&Piloto Autom\xE1tico\tA"),
    Item(2, 40034, "A&uto Advance\tW", "A&vance Autom\xE1tico\tW", "H").WaitsAfter(),
    Item(2, 40035, "&Random Travel\tR", "Viaje Aleat&orio\tR", "H").InShip("&Cinematic Camera\tR", "C\xE1mara C&inem\xE1tica\tR").WaitsAfter(),
    Item(2, 40200, "Auto-A&pproach to Planets and Moons", "Auto-Apro&ximar a Planetas y Lunas", "").Does(MenuAction::kSettingsSwitch),
    Separator(2),
    Item(2, 40139, "&Orbit Sun\tF1", "Orb&itar Sol\tF1", "H").InShip("&Target Sun\tF1", "Apu&ntar Sol\tF1"),
    Popup(1, "&Object Selection", "S&elecci\xF3n de Objetos"),
    Item(2, 40033, "S&elect Object with Mouse\tRMB", "Seleccionar Objeto con &Rat\xF3n\tBDR", "R").WaitsBefore().WaitsAfter(),
    Item(2, 40058, "&Mark Selected Objects\tM", "&Marcar Objetos Seleccionados\tM", "H"),
    Item(2, 40169, "&Auto-Travel to 1st Marked Object", "Viaje Autom\xE1tico a &1er Objeto Marcado", "").Does(MenuAction::kSettingsSwitch),
    Separator(2),
    Item(2, 40002, "&Local Selector...", "Selector &Local...", "H"),
    Item(2, 40003, "&Star Selector...", "Selector de &Estrellas...", "H"),
    Item(2, 40004, "&Nebula Selector...", "Selector de &N\xE9" "bulas...", "H"),
    Item(2, 40005, "&Cluster Selector...", "Selector de &C\xFAmulos...", "H"),
    Item(2, 40006, "&Galaxy Selector...", "Selector de &Galaxias...", "H"),
    Popup(1, "&Data", "&Datos"),
    Item(2, 40020, "&Names\tN", "&Nombres\tN", "H"),
    Item(2, 40021, "Names and &Data\t(cycle N)", "N&ombres y Datos\t(ciclo N)", "H"),
    Item(2, 40022, "&Scientific Data\tD", "&Datos Cient\xED" "ficos\tD", "H"),
    Separator(2),
    Item(2, 40083, "&Orbits\tO", "\xD3&rbitas\tO", "H").WaitsAfter(),
    Separator(2),
    Item(2, 40023, "&Constellations\tC", "&Constelaciones\tC", "H"),
    Item(2, 40024, "Constellation &Boundaries\t(cycle C)", "&Fronteras de Constelaci\xF3n\t(ciclo C)", "H"),
    Separator(2),
    Item(2, 40154, "&Ra / Dec Coordinates", "Coorden&adas Ar / Dec", "").Does(MenuAction::kRaDecSwitch),
    Item(2, 40081, "C&elestial Coordinates Grid", "C\xFAp&ula de Coordenadas Celestiales", "H"),
    Popup(1, "&Time", "&Tiempo"),
    Item(2, 40113, "Show &Time/Date\tTAB", "Mostrar &Fecha/Hora\tTAB", "H"),
    Item(2, 40215, "Show L&ocal Time", "Mostrar Hora &Local", "H"),
    Item(2, 40216, "Show &Universal Time", "Mostrar Hora &Universal", "H"),
    Item(2, 40217, "Show &Simulation Time", "Mostrar Hora &Simulaci\xF3n", "H"),
    Item(2, 40218, "Show Time Sp&eed", "Mostrar &Velocidad Tiempo", "H"),
    Separator(2),
    Item(2, 40057, "E&nter Date...\tE", "&Introducir Hora...\tE", "H"),
    Separator(2),
    Item(2, 40039, "N&ormal Speed\t*", "V&elocidad Normal\t*", "H"),
    Item(2, 40040, "&Current Date/Normal Speed\t0", "Fec&ha Actual/Velocidad Normal\t0", "H"),
    Separator(2),
    Item(2, 40140, "&Increase Time Speed\t+", "Inc&rementar Velocidad de Tiempo\t+", "H").Clears(40141),
    Item(2, 40141, "Inc&rease Time Speed Large\tCTRL +", "Incre&mento Grande Velocidad de Tiempo\tCTRL +", "H").Sets(40140).AlsoSets(40141),
    Item(2, 40142, "&Decrease Time Speed\t-", "Decrementar Velocidad de &Tiempo\t-", "H").Clears(40143),
    Item(2, 40143, "Decrease Time Speed &Large\tCTRL -", "Decrement&o Grande Velocidad de Tiempo\tCTRL -", "H").Sets(40142).AlsoSets(40143),
    Popup(2, "Select Time S&peed", "Sele&ccionar Velocidad de Tiempo"),
    Item(3, 40056, "10", "10", "").KeepsText().Does(MenuAction::kTimeSpeedStep, 10),
    Item(3, 40055, "9", "9", "").KeepsText().Does(MenuAction::kTimeSpeedStep, 9),
    Item(3, 40054, "8", "8", "").KeepsText().Does(MenuAction::kTimeSpeedStep, 8),
    Item(3, 40053, "7", "7", "").KeepsText().Does(MenuAction::kTimeSpeedStep, 7),
    Item(3, 40052, "6", "6", "").KeepsText().Does(MenuAction::kTimeSpeedStep, 6),
    Item(3, 40051, "5", "5", "").KeepsText().Does(MenuAction::kTimeSpeedStep, 5),
    Item(3, 40050, "4", "4", "").KeepsText().Does(MenuAction::kTimeSpeedStep, 4),
    Item(3, 40100, "3", "3", "").KeepsText().Does(MenuAction::kTimeSpeedStep, 3),
    Item(3, 40099, "2", "2", "").KeepsText().Does(MenuAction::kTimeSpeedStep, 2),
    Item(3, 40098, "1", "1", "").KeepsText().Does(MenuAction::kTimeSpeedStep, 1),
    Item(3, 40097, "Normal", "Normal", "").KeepsText().Does(MenuAction::kTimeSpeedStep, 0),
    Item(3, 40096, "-1", "-1", "").KeepsText().Does(MenuAction::kTimeSpeedStep, -1),
    Item(3, 40095, "-2", "-2", "").KeepsText().Does(MenuAction::kTimeSpeedStep, -2),
    Item(3, 40094, "-3", "-3", "").KeepsText().Does(MenuAction::kTimeSpeedStep, -3),
    Item(3, 40092, "-4", "-4", "").KeepsText().Does(MenuAction::kTimeSpeedStep, -4),
    Item(3, 40091, "-5", "-5", "").KeepsText().Does(MenuAction::kTimeSpeedStep, -5),
    Item(3, 40090, "-6", "-6", "").KeepsText().Does(MenuAction::kTimeSpeedStep, -6),
    Item(3, 40089, "-7", "-7", "").KeepsText().Does(MenuAction::kTimeSpeedStep, -7),
    Item(3, 40088, "-8", "-8", "").KeepsText().Does(MenuAction::kTimeSpeedStep, -8),
    Item(3, 40087, "-9", "-9", "").KeepsText().Does(MenuAction::kTimeSpeedStep, -9),
    Item(3, 40086, "-10", "-10", "").KeepsText().Does(MenuAction::kTimeSpeedStep, -10),
    Separator(2),
    Item(2, 40193, "&Freeze Time", "Con&gelar Tiempo", "H"),
    Popup(1, "&Camera", "&C\xE1mara"),
    Item(2, 40102, "&Control Camera with Mouse\tCMB", "Co&ntrolar C\xE1mara con Rat\xF3n\tBCR", "H").Does(MenuAction::kCameraMouse),
    Separator(2),
    Item(2, 40036, "&Free Camera\tF", "C\xE1mara &Libre\tF", "C").Clears(40037).Does(MenuAction::kFreeCamera).WaitsAfter(),
    Item(2, 40037, "&Orbital Camera\tEnter", "C\xE1mara &Orbital\tEnter", "C").Clears(40036).Does(MenuAction::kOrbitalCamera).WaitsAfter(),
    Separator(2),
    Popup(2, "&Distance Shortcuts", "A&tajos de Distancia"),
    Item(3, 40121, "Closer &Large\tPage Up", "Acercar &Grande\tRe Pag", "H"),
    Item(3, 40122, "Closer &Medium\tHome", "Acercar &Mediano\tInicio", "H"),
    Item(3, 40123, "Closer &Small\tInsert", "Acercar &Peque\xF1o\tInsert", "H"),
    Separator(3),
    Item(3, 40124, "&Further Small\tDelete", "&Alejar Peque\xF1o\tSupr", "H"),
    Item(3, 40125, "F&urther Medium\tEnd", "A&lejar Mediano\tFin", "H"),
    Item(3, 40126, "Fu&rther Large\tPage Down", "Al&ejar Grande\tAv Pag", "H"),
    Popup(2, "S&et Speed", "Fi&jar Velocidad"),
    Item(3, 40117, "&Fast\tRight Shift (Hold)", "&R\xE1pido\tShift Derecho (Mantener)", "H").Sets(40117).Does(MenuAction::kCameraSpeed, 0),
    Item(3, 40118, "&Normal", "&Normal", "H").Sets(40117).Does(MenuAction::kCameraSpeed, 1),
    Item(3, 40119, "&Slow\tRight Control (Hold)", "&Despacio\tControl Derecho (Mantener)", "H").Sets(40117).Does(MenuAction::kCameraSpeed, 2),
    Separator(2),
    Popup(2, "&Move", "&Mover"),
    Item(3, 40137, "&Front\tUp Arrow", "A&delante\tFlecha Arriba", "C, S"),
    Item(3, 40138, "&Back\tDown Arrow", "A&tras\tFlecha Abajo", "C, S"),
    Item(3, 40130, "&Right\tRight Arrow", "D&erecha\tFlecha Derecha", "C, S"),
    Item(3, 40131, "&Left\tLeft Arrow", "I&zquierda\tFlecha Izquierda", "C, S"),
    Item(3, 40128, "&Up\tI / U", "A&rriba\tI / U", "C, S"),
    Item(3, 40129, "&Down\tK / J", "A&bajo\tK / J", "C, S"),
    Popup(2, "O&rientate", "O&rientar"),
    Item(3, 40133, "&Up\tU", "A&rriba\tU", "C, S"),
    Item(3, 40134, "&Down\tJ", "A&bajo\tJ", "C, S"),
    Item(3, 40135, "&Right\t.", "D&erecha\t.", "C, S"),
    Item(3, 40136, "&Left\t;", "I&zquierda\t;", "C, S"),
    Separator(2),
    Item(2, 40038, "&Automatic FOV\tZ", "CD&V Autom\xE1tico\tZ", "H"),
    Item(2, 40180, "Set Camera &FOV...", "F&ijar CDV de C\xE1mara...", "H").Does(MenuAction::kCameraFov),
    Popup(1, "&Visual Options", "&Opciones Visuales"),
    Item(2, 40016, "&Solar Filter\t", "F&iltro Solar", "H"),
    Popup(2, "Solar &Particles", "Pa&rt\xED" "culas Solares"),
    Item(3, 40160, "&Complex Particle Object", "Objeto &Part\xED" "cula Complejo", "H"),
    Item(3, 40161, "&Additional Particles for Companion Stars", "Part\xED" "culas Adicionales para &Estrellas Compa\xF1" "eras", "H"),
    Popup(3, "&Gravitatory Particles", "Part\xED" "culas &Gravitatorias"),
    Item(4, 40165, "&Companion Stars Gravity", "&Gravedad de Estrellas Compa\xF1" "eras", "H"),
    Item(4, 40166, "&Emitter Star Gravity", "G&ravedad de Estrella Emisora", "H"),
    Separator(4),
    Item(4, 40167, "&Off", "&Desactivadas", "H"),
    Item(3, 40163, "Set &Particle Amount...", "&Fijar Cantidad de Part\xED" "culas...", "H").Does(MenuAction::kParticleAmount),
    Separator(3),
    Item(3, 40164, "&Off", "&Desactivadas", "H"),
    Popup(2, "Solar &Atmosphere", "A&tm\xF3sfera Solar"),
    Item(3, 40103, "Max", "Max", "H").KeepsText(),
    Item(3, 40104, "Med", "Med", "H").KeepsText(),
    Item(3, 40105, "Min", "Min", "H").KeepsText(),
    Item(2, 40182, "Surface &Oscillation of Stars", "&Oscilaci\xF3n de Superficie de Estrellas", "").Does(MenuAction::kSettingsSwitch),
    Separator(2),
    Popup(2, "Flare &Effects", "Efe&ctos de Destellos"),
    Item(3, 40157, "&Stars and Planets", "&Estrellas y Planetas", "H"),
    Item(3, 40173, "&Complex Flares", "Destellos &Complejos", "H"),
    Separator(3),
    Item(3, 40172, "&Lens Flare", "Destello de &Lente", "H"),
    Separator(3),
    Item(3, 40170, "&Brightness Compensation", "Compensaci\xF3n de &Brillo", "H"),
    Separator(3),
    Item(3, 40159, "&Off", "&Desactivados", "H"),
    Item(2, 40084, "&Night Lights", "&Luces Nocturnas", "H"),
    Popup(2, "Shadows", "Shadows").KeepsText(),
    Item(3, 40195, "Detailed", "Detailed", "H").KeepsText().Does(MenuAction::kShadows),
    Item(3, 40196, "Simple", "Simple", "H").KeepsText().Does(MenuAction::kShadows),
    Separator(3),
    Item(3, 40197, "Set Shadows Detail...", "Set Shadows Detail...", "H").KeepsText().Does(MenuAction::kShadows),
    Separator(3),
    Item(3, 40198, "Off", "Off", "H").KeepsText(),
    Item(2, 40175, "&Nebula Fog Effect", "Efecto &Niebla de N\xE9" "bulas", "").Does(MenuAction::kSettingsSwitch),
    Separator(2),
    Item(2, 40073, "&TV Fonts", "Letras T&V", "H"),
    Item(2, 40176, "Turn Off System &Messages", "&Desactivar Mensajes de Sistema", "").Does(MenuAction::kSettingsSwitch),
    Item(2, 40144, "Set &Data Color...", "&Fijar Color de Datos...", "H"),
    Separator(2),
    Item(2, 40080, "Set Am&bient Light...", "Fijar Lu&z Ambiental...", "H"),
    Popup(2, "D&X Effects", "Efectos D&X"),
    Item(3, 40070, "Max", "Max", "H").KeepsText(),
    Item(3, 40071, "Med", "Med", "H").KeepsText(),
    Item(3, 40072, "Min", "Min", "H").KeepsText(),
    Separator(3),
    Item(3, 40186, "&Atmospheric Shader", "Shader &Atmosf\xE9rico", "H"),
    Item(3, 40187, "&Relief Shader", "Shader de &Relieve", "H"),
    Item(3, 40199, "&Planetary Ring Shader", "Shader de Anillo de &Planeta", "H"),
    Item(3, 40194, "Real Star &Colors", "Color Real de &Estrellas", "H"),
    Item(3, 40201, "Star &Heat Haze", "&Bruma de Calor de Estrellas", "H"),
    Popup(2, "&Planet Level of Detail", "Nivel de Detalle &Planeta"),
    Item(3, 40191, "Max", "Max", "H").KeepsText(),
    Item(3, 40189, "&Dynamic", "&Din\xE1mico", "H"),
    Item(3, 40192, "Min", "Min", "H").KeepsText(),
    Popup(2, "HDR-Bloom Effe&ct", "Efecto HDR-Bloo&m"),
    Item(3, 40203, "&No HDR-Bloom", "&No HDR-Bloom", "H"),
    Item(3, 40204, "&Basic Bloom", "&Bloom B\xE1sico", "H"),
    Item(3, 40205, "&Adaptative HDR", "HDR &Adaptativo", "H"),
    Item(3, 40206, "A&daptative HDR-Bloom", "HDR-Bloom A&daptativo", "H"),
    Separator(3),
    Popup(3, "Adaptative HDR &Technique", "T\xE9" "cnica de HDR Ada&ptativo"),
    Item(4, 40208, "Technique &1", "T\xE9" "cnica &1", "H"),
    Item(4, 40209, "Technique &2", "T\xE9" "cnica &2", "H"),
    Item(4, 40210, "Technique &3", "T\xE9" "cnica &3", "H"),
    Popup(3, "Adaptative HDR-Bloom T&echnique", "T\xE9" "cnica de HDR-Bloom Adap&tativo"),
    Item(4, 40212, "Technique &1", "T\xE9" "cnica &1", "H"),
    Item(4, 40213, "Technique &2", "T\xE9" "cnica &2", "H"),
    Item(4, 40214, "Technique &3", "T\xE9" "cnica &3", "H"),
    Popup(1, "S&paceship Mode", "&Modo Nave Espacial"),
    Item(2, 40219, "&Start Spaceship Mode", "&Iniciar Modo Nave Espacial", "H"),
    Item(2, 40220, "S&top Spaceship Mode", "&Detener Modo Nave Espacial", "H"),
    Separator(2),
    Item(2, 40221, "&Choose Spaceship...", "&Elegir Nave Espacial\x85", "H"),
    Separator(2),
    Popup(2, "Spaceship Con&trol", "Con&trol Nave Espacial"),
    Item(3, 40261, "&Increase Main Engine Power\tUp Arrow", "Aumentar Potenc&ia Motor Principal\tFlecha Arriba", "S"),
    Item(3, 40262, "&Decrease Main Engine Power\tDown Arrow", "&Disminuir Potencia Motor Principal\tFlecha Abajo", "S"),
    Separator(3),
    Item(3, 40263, "Pitch &Up\tU", "Cabeceo &Arriba\tU", "S"),
    Item(3, 40264, "Pitch Do&wn\tJ", "Cabeceo A&bajo\tJ", "S"),
    Item(3, 40265, "Yaw/R&oll Left\tLeft Arrow/,", "Gui\xF1" "ada/Alabe&o Izquierda\tFlecha Izquierda/,", "S"),
    Item(3, 40266, "Yaw/Ro&ll Right\tRight Arrow/.", "Gui\xF1" "ada/A&labeo Derecha\tFlecha Derecha/.", "S"),
    Separator(3),
    Item(3, 40267, "Stop &Engines\t0 (zero)", "D&etener Motores\t0 (cero)", "H"),
    Item(3, 40268, "&Stabilize Spaceship\tS (Hold)", "E&stabilizar Nave Espacial\tS (Mantener)", "S"),
    Item(3, 40269, "Automatic &Pilot\tA", "&Piloto Autom\xE1tico\tA", "S"),
    Separator(3),
    Item(3, 40289, "&Fire Lasers\tL/LMB", "Disp&arar L\xE1sers\tL/BIR", "S"),
    Item(3, 40290, "Pla&y Animation\tB", "Reproducir Ani&maci\xF3n\tB", "S"),
    Popup(2, "Spaceship Ca&mera", "C\xE1&mara Nave Espacial"),
    Item(3, 40275, "&Pilot\t1", "&Piloto\t1", "S"),
    Item(3, 40276, "&Navigator\t2", "&Navegante\t2", "S"),
    Item(3, 40277, "&Scientific Officer\t3", "&Oficial Cient\xED" "fico\t3", "S"),
    Item(3, 40278, "External Camera &A\t4", "C\xE1mara Externa &A\t4", "S"),
    Item(3, 40279, "External Camera &B\t5", "C\xE1mara Externa &B\t5", "S"),
    Item(3, 40280, "External Camera &C\t6", "C\xE1mara Externa &C\t6", "S"),
    Item(3, 40281, "Orbital Ca&mera\t7", "C\xE1&mara Orbital\t7", "S"),
    Item(3, 40282, "&Free Camera\tF", "C\xE1mara &Libre\tF", "C"),
    Item(3, 40283, "C&inematic Camera\tR", "C\xE1mara C&inem\xE1tica", "H").Sets(40035),
    Separator(3),
    Item(3, 40251, "Camera Free Fl&yby", "Sobre&vuelo Camara Libre", "H"),
    Item(3, 40285, "Next Camera &Target\tT", "Siguien&te Objetivo de C\xE1mara\tT", "S"),
    Item(3, 40286, "&Restore Camera\tY", "&Restaurar C\xE1mara\tY", "S"),
    Item(3, 40287, "Mouse Contro&ls Camera\tCMB", "Rat\xF3n Contro&la C\xE1mara\tBCR", "H"),
    Separator(2),
    Popup(2, "C&ontrol Options", "Opciones de &Control"),
    Popup(3, "Co&ntrol Speed", "Velocidad de Co&ntrol"),
    Item(4, 40271, "&Fast\tShift (Hold)", "&R\xE1pida\tShift (Mantener)", "H"),
    Item(4, 40272, "&Normal", "&Normal", "H"),
    Item(4, 40273, "&Slow\tRight Control (Hold)", "&Lenta\tControl Derecho (Mantener)", "H"),
    Popup(3, "&Gyroscopic Thrusters", "&Propulsores Girosc\xF3picos"),
    Item(4, 40228, "&Arcade Gyroscopic Thrusters", "Propulsores Girosc\xF3picos &Arcade", "H"),
    Item(4, 40229, "&Realistic Gyroscopic Thrusters", "Propulsores Girosc\xF3picos &Realistas", "H"),
    Item(4, 40230, "&No Gyroscopic Thrusters", "Sin Propulsores &Girosc\xF3picos", "H"),
    Item(3, 40223, "&Normal Time Speed For Manouvers", "&Velocidad Tiempo Normal Para Maniobras", "H"),
    Item(3, 40224, "&Auto Stop Spaceship (Friction)", "&Auto Detener Nave Espacial (Fricci\xF3n)", "H"),
    Item(3, 40225, "&Favour Roll Control", "&Favorecer Control Alabeo", "H"),
    Item(3, 40226, "&Invert Y Axis", "&Invertir Eje Y", "H"),
    Separator(3),
    Item(3, 40231, "&Celestial Bodies Gravity", "&Gravedad de Cuerpos Celestes", "H"),
    Item(3, 40232, "F&uel Consumption", "&Consumo de Combustible", "H"),
    Item(3, 40233, "&Speed of Light Limit", "&L\xEDmite de Velocidad Luz", "H"),
    Item(3, 40234, "Spaceship Co&llision", "C&olisi\xF3n Nave Espacial", "H"),
    Separator(3),
    Item(3, 40235, "Use &Joystick", "&Usar Joystick", "H"),
    Item(3, 40291, "Mouse Comba&t Mode", "Modo de Comba&te de Rat\xF3n", "H"),
    Popup(2, "&Visual Options", "Opciones &Visuales"),
    Popup(3, "Lighting &Mode", "Modo de &Iluminaci\xF3n"),
    Item(4, 40242, "&Basic Lighting", "Ilu&minaci\xF3n b\xE1sica", "H"),
    Item(4, 40243, "&Advanced Lighting", "Iluminaci\xF3n A&vanzada", "H"),
    Separator(4),
    Item(4, 40244, "Amount of &Light Sources...", "N\xFAmero de &Fuentes de Luz...", "H"),
    Item(3, 40237, "Advanced &Flame Engine Shader", "&Shader de Llama de Motor Avanzado", "H"),
    Item(3, 40238, "Engine &Heat Haze", "&Bruma de Calor de Motores", "H"),
    Item(3, 40257, "Speed of &Light Effect", "&Efecto Velocidad Luz", "H"),
    Item(3, 40240, "&Atmospheric Effect", "Efecto A&tmosf\xE9rico", "H"),
    Item(3, 40245, "Flashing &Navigation Lights", "Luces de &Navegaci\xF3n Parpadeantes", "H"),
    Popup(2, "&Data", "Dat&os"),
    Item(3, 40259, "Show &HUD\tH", "Mostrar &HUD\tH", "S"),
    Item(3, 40247, "Show Spaceship D&ata", "Mostrar Datos &Nave Espacial", "H"),
    Item(3, 40248, "Show &Collision Report", "Mostrar Informe de &Colisi\xF3n", "H"),
    Item(3, 40249, "Show Asteroid &Game Report", "Mostrar Informe de Juego de &Asteroides", "H"),
    Item(3, 40250, "Show HUD From &Outside", "Mostrar HUD Desde &Fuera", "H"),
    Separator(2),
    Popup(2, "&Asteroids Game", "&Juego de Asteroides"),
    Item(3, 40253, "Start Asteroids &Game", "Iniciar &Juego de Asteroides", "H"),
    Item(3, 40254, "St&op Asteroids Game", "&Detener Juego de Asteroides", "H"),
    Separator(3),
    Item(3, 40256, "Asteroid &Initial Amount...", "&N\xFAmero Inicial de Asteroides...", "H"),
    Item(3, 40255, "Asteroid Ma&x Amount...", "&M\xE1ximo N\xFAmero de Asteroides...", "H"),
    Popup(1, "Sp&ecial", "Es&pecial"),
    Item(2, 40060, "System &Gallery\tG", "&Galer\xED" "a de Sistema\tG", "P"),
    Popup(2, "&Orbit Size\tS", "&Tama\xF1o de \xD3rbita\tS"),
    Item(3, 40062, "&Real", "&Real", "P").Sets(40062).Does(MenuAction::kOrbitSize, 2).WaitsAfter(),
    Item(3, 40063, "R&educed", "R&educido", "P").Sets(40062).Does(MenuAction::kOrbitSize, 0).WaitsAfter(),
    Item(3, 40064, "&Smallest", "&M\xEDnimo", "P").Sets(40062).Does(MenuAction::kOrbitSize, 1).WaitsAfter(),
    Separator(2),
    Item(2, 40066, "&Show Statistics\t~", "&Mostrar Estad\xEDsticas\t\xBA", "H"),
    Separator(2),
    Item(2, 40101, "&Take Picture\tP", "G&uardar Imagen\tP", "R"),
    Separator(2),
    Popup(2, "Sou&nd", "&Sonido"),
    Item(3, 40177, "&Music", "&M\xFAsica", "H"),
    Item(3, 40181, "&3D Star Sound", "Sonido &3D de Estrellas", "H"),
    Item(3, 40178, "&Confirmation Sound", "Sonido de C&onfirmaci\xF3n", "H"),
    Separator(3),
    Item(3, 40185, "&Next Song", "Si&guiente Canci\xF3n", "H"),
    Item(3, 40184, "Set &Volume...", "Fijar &Volumen...", "H").Does(MenuAction::kVolume),
    Separator(3),
    Item(3, 40179, "&Off", "&Desactivado", "H"),
    Separator(2),
    Popup(2, "&Language", "&Idioma"),
    Item(3, 40075, "&English", "&Ingl\xE9s", "H"),
    Item(3, 40076, "&Spanish", "&Espa\xF1ol", "H"),
    Popup(1, "&Help", "&Ayuda"),
    Item(2, 40007, "C&ontrols...", "&Controles...", "H"),
    Item(2, 40013, "&User Manual...", "M&anual de Usuario...", "").Does(MenuAction::kUserManual),
    Item(2, 40152, "U&ser Tips", "P&istas de Usuario", "").Does(MenuAction::kUserTips),
    Separator(2),
    Item(2, 40149, "&Go to Web Page...", "Ir a &P\xE1gina Web...", "").Does(MenuAction::kWebPage),
    Item(2, 40014, "&Check for Updates", "Co&mprobar Actualizaciones", "H"),
    Separator(2),
    Item(2, 40015, "C&redits...", "Cr\xE9&ditos...", "H"),
};
}  // namespace menu_rows

// A plain pointer to the first row, which carries no length: loops over it need kMenuCommandRows
// as their bound.
inline constexpr const MenuCommandRow* MenuCommandTable = menu_rows::kRows;
// Counted on the array itself, because sizeof of MenuCommandTable would give the size of a
// pointer. Popups and separators are included, so this is not the number of commands. It follows
// the table when rows are added or removed.
inline constexpr int kMenuCommandRows = int(sizeof menu_rows::kRows / sizeof menu_rows::kRows[0]);

// The row of a command id, null when no item has it.
constexpr const MenuCommandRow* FindMenuCommand(int id) {
  // A search from the top, as the table is in menu order and not sorted by id. The test of the
  // kind matters for id 0, which popups and separators carry: without it, a search for 0 would
  // return the first popup. Were an id used twice, the upper row would be found and the lower one
  // never reached.
  for (int i = 0; i < kMenuCommandRows; ++i)
    if (MenuCommandTable[i].kind == MenuRowKind::kItem && MenuCommandTable[i].id == id) return &MenuCommandTable[i];
  // Reached for the ids in kUnusedMenuIds and for numbers outside the command range, so a caller
  // has to test the result before reading the row.
  return nullptr;
}

// ---- Ids the window procedure ignores ----

// The ids of 40001 ... 40291 that no item uses.
inline constexpr uint16_t kUnusedMenuIds[] = {
    40008, 40009, 40010, 40011, 40012, 40017, 40018, 40019, 40025, 40026, 40027, 40028, 40029, 40030, 40031,
    40032, 40041, 40042, 40043, 40044, 40045, 40046, 40047, 40048, 40049, 40061, 40067, 40068, 40069, 40074,
    40077, 40082, 40085, 40093, 40106, 40112, 40116, 40120, 40127, 40132, 40145, 40146, 40147, 40148, 40151,
    40153, 40155, 40156, 40158, 40162, 40168, 40171, 40174, 40183, 40188, 40190, 40202, 40207, 40211, 40222,
    40227, 40236, 40239, 40241, 40246, 40252, 40258, 40260, 40270, 40274, 40284, 40288};
