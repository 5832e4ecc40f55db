// What the credits say: the project and the sources of this build's data and pictures, as the
// copyright files of kstars-data, stellarium-data and xplanet-images name them.
#include "menu/credits.h"

namespace {

const std::array<const char*, kCreditsRows> kNames = {
    "Orvex Solar System project  ",  "The KStars developers  ",      "The Stellarium developers  ",
    "The Xplanet project  ",         "Orvex Solar System project  ", "Orvex Solar System project  "};

const std::array<const char*, kCreditsRows> kRolesEnglish = {
    "  Author", "  Astronomy consultant", "  Graphics specialist", "  Graphics specialist", "  Sound engineer",
    "  Quality management"};
const std::array<const char*, kCreditsRows> kRolesSpanish = {
    "  Autor", "  Consultor de astronom\xED" "a", "  Especialista gr\xE1" "fico", "  Especialista gr\xE1" "fico",
    "  Ingeniero de sonido", "  Gesti\xF3n de calidad"};

#define B " "
#define B13 B, B, B, B, B, B, B, B, B, B, B, B, B
#define B19 B13, B, B, B, B, B, B

// Lines 32 to 46 and 49 to 60, the same in both languages.
#define KNOW_HOW                                                                                                   \
  "The Stellarium team", "Akarsh Simha", "Jasem Mutlaq", "Morgan Leborgne", "Damien Douxchamps",                   \
      "Kristofer Berggren", "Pino Toscano", "Phil Stooke", "Wm. Robert Johnston", "Jens Meyer", "Grant Hutchison", \
      "Chris Laurel", "John van Vliet", "RVS", "t00fri"
#define ACKNOWLEDGED                                                                                        \
  "Axel Mellinger, University of Potsdam", "Tim Hunter and James McGaha, Grasslands Observatory",         \
      "USGS Astrogeology Research Program", "European Space Agency, the Hipparcos mission", "Celestia", \
      "David Seal", "Stephane Dumont", "Maxime Spano"
#define THANKED "Reto Stockli, NASA Earth Observatory", "Dr. T.S. Kelso, CelesTrak"

const std::array<const char*, kRollLines> kRollEnglish = {
    "", B13,
    "EXTERNAL COLLABORATORS", "Jason Harris, KStars", "Fabien Ch\xE9reau, Stellarium", "Hari Nair, Xplanet", B,
    "MEDIA CONTRIBUTORS", "Real images courtesy of NASA",
    "Enhanced real images courtesy of Bj\xF6rn J\xF3nsson and James Hastings-Trew", B,
    "DATA CONTRIBUTORS", "Centre de Donn\xE9" "es astronomiques de Strasbourg (CDS)", "VizieR catalogue service of the CDS",
    "GCVS group, Sternberg Astronomical Institute", "IMCCE, the VSOP87 planetary theory", "OpenNGC database", B,
    "KNOW-HOW CONTRIBUTORS", KNOW_HOW, B,
    "SPECIAL ACKNOWLEDGEMENTS", ACKNOWLEDGED, B,
    "SPECIAL THANKS TO", THANKED, B, B, B, B,
    "Updates of the software and its documentation: see the project's README",
    "\xA9 2026 the Orvex Solar System project", "All rights reserved.", B19};

const std::array<const char*, kRollLines> kRollSpanish = {
    "", B13,
    "COLABORADORES EXTERNOS", "Jason Harris, KStars", "Fabien Ch\xE9reau, Stellarium", "Hari Nair, Xplanet", B,
    "CONTRIBUCIONES DE MEDIA", "Im\xE1genes reales cortes\xED" "a de NASA",
    "Imagenes reales mejoradas cortes\xED" "a de Bj\xF6rn J\xF3nsson y James Hastings-Trew", B,
    "CONTRIBUCIONES DE DATOS", "Centre de Donn\xE9" "es astronomiques de Strasbourg (CDS)",
    "Servicio de cat\xE1logos VizieR del CDS", "GCVS group, Sternberg Astronomical Institute",
    "IMCCE, the VSOP87 planetary theory", "OpenNGC database", B,
    "CONTRIBUCIONES DE CONOCIMIENTOS", KNOW_HOW, B,
    "RECONOCIMIENTOS ESPECIALES", ACKNOWLEDGED, B,
    "GRACIAS ESPECIALES A", THANKED, B, B, B, B,
    "Actualizaciones del programa y de su documentaci\xF3n: consulte el README del proyecto",
    "\xA9 2026 the Orvex Solar System project", "Todos los derechos reservados.", B19};

}  // namespace

const std::array<const char*, kCreditsRows>& CreditsNames() { return kNames; }
const std::array<const char*, kCreditsRows>& CreditsRoles(bool spanish) { return spanish ? kRolesSpanish : kRolesEnglish; }
const std::array<const char*, kRollLines>& CreditsRoll(bool spanish) { return spanish ? kRollSpanish : kRollEnglish; }
