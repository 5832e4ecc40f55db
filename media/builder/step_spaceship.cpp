// The spaceship the system ships with, "Scout", as text files under User\Spaceships\: the ship
// list, the current ship, the 28 definition files of its Data folder (headings on the lines
// the readers skip, a comment after each value), and the default spaceship and joystick
// options.
//
// Scout: packed model 1, about 10 units long; limbs 1 hull, 2 canopy (translucent), 3 and 4
// wings, 5 and 6 engines, 7 and 8 intakes, 9 fin, 10 cockpit. Offsets are down, right,
// forward in the model's units.
#include <charconv>
#include <string>
#include <vector>

#include "core/services/ship_option_lines.h"
#include "media/builder/steps.h"
#include "media/lib/files.h"

namespace media {

namespace {

// Builds each definition file in memory as a list of lines, then writes them all to disk in one
// pass. The small builder functions return TextLines for one file or one family of files,
// ScoutFiles pairs each with its file name, and WriteSpaceshipFiles turns the pairs into files
// with CR LF endings. Values carry no machine-read key, only a trailing comment, so their order
// and the number of heading lines between them are the format. Limb numbers, slot counts and
// places are repeated across several files and have to agree with each other.
constexpr int kSlots = 6;  // engines, thrusters, lights and lasers of a file
constexpr const char* kShip = "Scout";

// Three values in file order: a place as down, right, forward, or a colour as red, green, blue. An
// empty {} gives three zeros, which is how the tables below fill their unused slots.
struct Triple {
  double a, b, c;
};

// Gives the shortest decimal text that reads back as the same double, without an exponent and with
// a point whatever the locale: 2 gives "2", 0.25 gives "0.25" and 1000000 stays "1000000". The
// text must fit the 32 characters, because the error result is dropped; the longest number in
// Scout's own files, 54815.027902, takes 12.
std::string Number(double v) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed);
  (void)error;
  // to_chars writes no terminating zero, so the string is cut at the end pointer it returned.
  return std::string(text, end);
}

// One file's lines, '\n' ended (written as CR LF).
class TextLines {
 public:
  // A tab and "//" separate the number from its comment, so the comment must stay on one line; a
  // line break in it would shift every value after it.
  void Value(double v, const std::string& comment) { text_ += Number(v) + "\t//" + comment + "\n"; }
  void Text(const std::string& line) { text_ += line + "\n"; }
  void Heading(const std::string& heading) { text_ += "// " + heading + "\n"; }
  void Values(const Triple& t, const std::string& a, const std::string& b, const std::string& c) {
    Value(t.a, a);
    Value(t.b, b);
    Value(t.c, c);
  }
  // Down comes first and is positive downwards, so a place above the model's origin has a negative
  // first value: the pilot's camera at -1.15 is 1.15 units up.
  void Place(const Triple& t) { Values(t, "DOWN", "RIGHT", "FORWARD"); }
  void Colour(const Triple& t) { Values(t, "RED", "GREEN", "BLUE"); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Slots count from 0 in the code and from 1 in the files: Nth("Engine", 0) gives "Engine 1".
std::string Nth(const char* what, int i) { return std::string(what) + " " + std::to_string(i + 1); }

// Builds a path that is written inside a file, such as User\Spaceships\Scout\Textures\hull.png. It
// is relative and uses backslashes; the places where the files themselves are written are built
// separately in WriteSpaceshipFiles.
std::string ShipFile(const char* folder, const char* file) {
  return std::string("User\\Spaceships\\") + kShip + "\\" + folder + "\\" + file;
}

// The counts here must match the filled slots of the other files: 2 main engines, 2 retro engines,
// 1 thruster in each of the six groups, 4 position lights, 2 lasers and the 10 limbs of
// kLimbNames. The file is 14 values and 2 headings.
TextLines BasicInfo() {
  TextLines f;
  f.Value(2, "MAIN_ENGINES (0-6)");
  f.Value(2, "RETRO_ENGINES (0-6)");
  f.Value(6, "RESERVED");
  for (const char* group : {"RU", "RR", "RD", "LU", "LL", "LD"}) f.Value(1, std::string("THRUSTERS_") + group + " (0-6)");
  f.Value(5, "RESERVED");
  f.Value(4, "POSITION_LIGHTS (0-6)");
  f.Value(2, "LASERS (0-6)");
  f.Value(10, "LIMBS (0-64)");
  f.Value(1, "PACKED_MODEL (1-9, 0: the model of spaceship_3d_object_path.txt)");
  f.Heading("Counts of Scout");
  f.Heading("end");
  return f;
}

TextLines PhysicalInfo() {
  TextLines f;
  f.Value(64488.26812, "MAX_ENGINE_POWER (64488.26812 is a power of 1)");
  f.Value(54815.027902, "MAX_REVERSE_POWER (0: no retro engines)");
  for (const char* group : {"RU", "RR", "RD", "LU", "LL", "LD"}) f.Value(1, std::string("THRUST_PERCENT_") + group);
  f.Value(1000000, "SPEED_GAUGE_MAX (km/s)");
  f.Value(10, "FUEL_CAPACITY");
  f.Value(100, "SHIP_MASS");
  f.Value(30, "SHIP_LENGTH (m)");
  // Four lines end the file, the first with a title and the other three with "end", which makes 16
  // lines after the 12 values.
  for (int i = 0; i < 4; ++i) f.Heading(i == 0 ? "Physical values of Scout" : "end");
  return f;
}

// The main or retro engines: limbs, flame sizes, flame places.
TextLines EngineInfo(const char* kind, const int (&limbs)[kSlots], const double (&sizes)[kSlots],
                     const Triple (&places)[kSlots]) {
  // All three arrays have kSlots entries, so the file is 41 lines however many engines are fitted:
  // 6 limbs, a heading, 6 sizes, 6 blocks of a heading with three values, and 4 closing lines. An
  // unused slot is written as zeros, not left out, so that later slots keep their lines.
  TextLines f;
  for (int i = 0; i < kSlots; ++i) f.Value(limbs[i], Nth(kind, i) + " limb");
  f.Heading("Flame sizes (0: no flame)");
  for (int i = 0; i < kSlots; ++i) f.Value(sizes[i], Nth(kind, i) + " flame size");
  for (int i = 0; i < kSlots; ++i) {
    f.Heading(Nth(kind, i) + ": flame place, down, right, forward");
    f.Place(places[i]);
  }
  for (int i = 0; i < 4; ++i) f.Heading("end");
  return f;
}

// One thruster group: its one thruster with its two lever values A (roll) and C (yaw or pitch).
TextLines ThrusterInfo() {
  TextLines f;
  for (int i = 0; i < kSlots; ++i) f.Value(0, "RESERVED");
  for (int i = 0; i < kSlots; ++i) {
    f.Heading(Nth("Thruster", i) + ": A, B, C");
    // Only the first slot is a working thruster, with A and C at 1 and B at 0; the other five are
    // zeros. This agrees with the count of 1 that BasicInfo writes for each group.
    double on = i == 0 ? 1 : 0;
    f.Values({on, 0, on}, "A", "B", "C");
  }
  for (int i = 0; i < 11; ++i) f.Heading("end");
  return f;
}

TextLines IntakeInfo() {
  TextLines f;
  // Limb numbers count from 1, so 7 and 8 are the left and right intakes of kLimbNames, and 0
  // marks an empty slot.
  const int limbs[kSlots] = {7, 8, 0, 0, 0, 0};
  for (int i = 0; i < kSlots; ++i) f.Value(limbs[i], Nth("Intake", i) + " limb");
  for (int i = 0; i < 5; ++i) f.Heading("end");
  return f;
}

TextLines CockpitInfo() {
  const char* views[7] = {"Pilot", "Navigator", "Scientific Officer", "External Camera A",
                          "External Camera B", "External Camera C", "Orbital Camera"};
  // The scientific officer sits in the nose, ahead of the hull, so that nothing of the ship
  // stands between its camera and the two vectors on its mount.
  const Triple cameras[7] = {{-1.15, 0, 2.6}, {-0.45, -0.35, 2}, {-0.45, 0.35, 5.5}, {-2.5, 0, -14},
                             {-1, 9, 0},      {-4, -6, 8},      {0, 0, 0}};
  // The navigator's mount stands below and ahead of its camera, so that the blocks of its panel
  // fall in the lower half of the view.
  const Triple huds[7] = {{-0.35, 0, 4.13}, {0.15, -0.35, 4.13}, {-0.45, 0.35, 6.5}, {-1.5, 0, 0},
                          {0, 0, 0},       {0, 0, 0},         {0, 0, 0}};
  TextLines f;
  f.Value(10, "COCKPIT_LIMB");
  for (int t = 0; t < 7; ++t) {
    f.Heading(std::string("Camera place of the ") + views[t] + " view");
    f.Place(cameras[t]);
  }
  for (int t = 0; t < 7; ++t) {
    f.Heading(std::string("HUD place of the ") + views[t] + " view");
    f.Place(huds[t]);
  }
  for (int i = 0; i < 4; ++i) f.Heading("end");
  return f;
}

// Entry k names limb k + 1. The path lists and the smoothing percents follow this same order, so a
// change here has to be carried through all of them.
const char* const kLimbNames[10] = {"Hull",        "Canopy",       "Left wing",  "Right wing", "Left engine",
                                    "Right engine", "Left intake", "Right intake", "Fin",      "Cockpit"};

// One limb-map path list, one line a limb; an empty line is a limb without that map.
TextLines PathList(const std::vector<const char*>& pictures) {
  TextLines f;
  // An empty name still produces a line, so the line number stays equal to the limb number.
  // Leaving it out would give the canopy's place in the normal map list to the left wing.
  for (const char* p : pictures) f.Text(*p ? ShipFile("Textures", p) : "");
  return f;
}

TextLines LimbList(const std::vector<int>& limbs) {
  TextLines f;
  // The number is the value and the name only its comment. Limbs must be 1 to 10, because the name
  // is looked up at limb - 1.
  for (int limb : limbs) f.Value(limb, kLimbNames[limb - 1]);
  return f;
}

// The position lights and the lasers: first value, sizes, places, colours.
TextLines LightInfo(const char* kind, double first, const std::string& firstKey, int count, double size,
                    const Triple (&places)[kSlots], const Triple (&colours)[kSlots]) {
  TextLines f;
  f.Value(first, firstKey);
  f.Heading(std::string(kind) + " sizes");
  // Only the first count slots get the size and the rest get 0, while places and colours are
  // written for all six slots, so the file is 57 lines for lights and lasers alike.
  for (int i = 0; i < kSlots; ++i) f.Value(i < count ? size : 0, Nth(kind, i) + " size");
  for (int i = 0; i < kSlots; ++i) {
    f.Heading(Nth(kind, i) + ": place, down, right, forward");
    f.Place(places[i]);
  }
  for (int i = 0; i < kSlots; ++i) {
    f.Heading(Nth(kind, i) + ": colour, red, green, blue");
    f.Colour(colours[i]);
  }
  f.Heading("end");
  return f;
}

// Holds the bare file name as a pointer without copying it, so it has to outlive the list;
// ScoutFiles passes string literals, which do.
struct ShipText {
  const char* file;
  TextLines lines;
};

std::vector<ShipText> ScoutFiles() {
  std::vector<ShipText> files;
  auto add = [&](const char* file, TextLines lines) { files.push_back({file, std::move(lines)}); };
  TextLines model;
  model.Text(ShipFile("Model", "Scout.x"));
  add("spaceship_3d_object_path.txt", model);
  add("spaceship_basic_info.txt", BasicInfo());
  add("spaceship_physical_info.txt", PhysicalInfo());
  // The flames sit 1.2 units to each side and 5.1 behind the origin, on limbs 5 and 6. The retro
  // engines below have limb 0 but a flame size of 0.4, placed 4.2 units ahead.
  add("spaceship_engine_info.txt",
      EngineInfo("Engine", {5, 6, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0},
                 {{0.3, -1.2, -5.1}, {0.3, 1.2, -5.1}, {}, {}, {}, {}}));
  add("spaceship_retro_engine_info.txt",
      EngineInfo("Retro engine", {0, 0, 0, 0, 0, 0}, {0.4, 0.4, 0, 0, 0, 0},
                 {{0.2, -0.8, 4.2}, {0.2, 0.8, 4.2}, {}, {}, {}, {}}));
  add("spaceship_aux_engine_info_RU.txt", ThrusterInfo());
  add("spaceship_aux_engine_info_RR.txt", ThrusterInfo());
  add("spaceship_aux_engine_info_RD.txt", ThrusterInfo());
  add("spaceship_aux_engine_info_LU.txt", ThrusterInfo());
  add("spaceship_aux_engine_info_LL.txt", ThrusterInfo());
  add("spaceship_aux_engine_info_LD.txt", ThrusterInfo());
  add("spaceship_engine_intake_info.txt", IntakeInfo());
  add("spaceship_cockpit_info.txt", CockpitInfo());
  TextLines names;
  for (const char* name : kLimbNames) names.Text(name);
  add("spaceship_limb_names.txt", names);
  add("spaceship_limb_texture_path.txt", PathList({"hull.png", "canopy.png", "wing.png", "wing.png", "engine.png",
                                                   "engine.png", "intake.png", "intake.png", "fin.png", "cockpit.png"}));
  add("spaceship_limb_normalmap_texture_path.txt",
      PathList({"hull_normal.png", "", "wing_normal.png", "wing_normal.png", "engine_normal.png", "engine_normal.png",
                "", "", "fin_normal.png", ""}));
  add("spaceship_limb_lightmap_texture_path.txt",
      PathList({"hull_light.png", "", "wing_light.png", "wing_light.png", "", "", "", "", "", ""}));
  // These three lists and the ghosted one below divide the limbs between them: 1, 3, 4, 9, then 5,
  // 6, then 7, 8, 10, and the canopy, 2, as ghosted. Each limb is in exactly one, so moving a limb
  // means taking it out of its old list.
  add("spaceship_limb_normalmap_specmed_info.txt", LimbList({1, 3, 4, 9}));
  add("spaceship_limb_normalmap_spechig_info.txt", LimbList({5, 6}));
  add("spaceship_limb_normalmap_specnul_info.txt", LimbList({7, 8, 10}));
  TextLines ghosted;
  // The first line is the alpha, not a limb; the limb numbers start on the second line.
  ghosted.Value(0.5, "GHOST_ALPHA");
  ghosted.Value(2, kLimbNames[1]);
  add("spaceship_limb_normalmap_ghosted_info.txt", ghosted);
  TextLines smoothing;
  const double percents[10] = {60, 70, 40, 40, 60, 60, 50, 50, 40, 55};
  for (int k = 0; k < 10; ++k) smoothing.Value(percents[k], std::string(kLimbNames[k]) + " smoothing (%)");
  add("spaceship_limb_smoothing_angle.txt", smoothing);
  TextLines exhaust, intake;
  exhaust.Text(ShipFile("Textures", "exhaust_ramp.png"));
  intake.Text(ShipFile("Textures", "intake_ramp.png"));
  add("spaceship_engine_exhaust_color_ramp_path.txt", exhaust);
  add("spaceship_engine_intake_color_ramp_path.txt", intake);
  // The right coordinate is negative on the left side, so the red light is at the left wing and
  // the green one at the right. Slots 5 and 6 are zeros and match the count of 4.
  add("spaceship_position_lights_info.txt",
      LightInfo("Light", 0.25, "FLASH_PHASE_STEP", 4, 0.3,
                {{0.1, -4.6, -1.5}, {0.1, 4.6, -1.5}, {-1.9, 0, -4.2}, {0.7, 0, 0.5}, {}, {}},
                {{255, 0, 0}, {0, 255, 0}, {255, 255, 255}, {255, 255, 255}, {}, {}}));
  add("spaceship_lasers_info.txt",
      LightInfo("Laser", 10, "LASER_POWER", 2, 0.5, {{0.4, -2.2, 2.5}, {0.4, 2.2, 2.5}, {}, {}, {}, {}},
                {{255, 40, 40}, {255, 40, 40}, {}, {}, {}, {}}));
  TextLines sound;
  sound.Text(ShipFile("Sounds", "engine.wav"));
  sound.Value(1, "ENGINE_SOUND_ON");
  sound.Value(1, "ENGINE_SOUND_LOOP");
  sound.Value(1, "ENGINE_SOUND_PITCH_FOLLOWS_POWER");
  sound.Value(1, "ENGINE_SOUND_IN_OUTSIDE_VIEWS");
  sound.Heading("end");
  add("spaceship_sound_config.txt", sound);
  TextLines animation;
  animation.Value(1, "ANIMATION_ON");
  animation.Value(0, "ANIMATION_LOOP");
  animation.Value(1, "ANIMATION_OUT_AND_BACK");
  animation.Value(3, "ANIMATION_SECONDS");
  animation.Heading("end");
  add("spaceship_animation_config.txt", animation);
  return files;
}

}  // namespace

void WriteSpaceshipFiles(BuildContext& context) {
  const std::filesystem::path ships = context.runFolder / "User" / "Spaceships";
  // All the files go through this one helper, so the '\n' of TextLines becomes CR LF in each of
  // them.
  auto write = [](const std::filesystem::path& path, const std::string& text) {
    WriteFileAtomically(path, WithCrLf(text));
  };
  write(ships / "Spaceship_list.txt", std::string(kShip) + "\n");
  write(ships / "Current_Spaceship.txt", std::string(kShip) + "\n");
  for (const ShipText& f : ScoutFiles()) write(ships / kShip / "Data" / f.file, f.lines.text());

  TextLines options;
  // Takes the keys and start values from the shared ShipOptionLines table, in its order, so a line
  // added there appears here without a change to this step.
  for (const ShipOptionLine& line : ShipOptionLines) options.Value(line.startValue, line.key);
  write(ships / "Spaceship_config.txt", options.text());
  TextLines joystick;
  joystick.Value(0, "USE_JOYSTICK");
  joystick.Value(0, "JOYSTICK_FORCE_FEEDBACK");
  joystick.Value(20, "JOYSTICK_DEAD_ZONE");
  write(ships / "Joystick_config.txt", joystick.text());
}

}  // namespace media
