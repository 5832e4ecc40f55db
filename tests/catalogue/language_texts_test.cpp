// The texts of both languages: catalogue words, messages, hints and the widths derived
// from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "spaceship/state.h"

TEST(LanguageTextsTest, WidthsFollowTheLanguage) {
  struct Case {
    int language;
    int labelMax, dateWidth, flightWidth;
  };
  // "Simulation Date: " has 17 characters, "Fecha Simulaci\xF3n: " 18; "Pitch: " 7, "Cabeceo: " 9.
  for (const Case& c : {Case{0, 15, 14, 5}, Case{1, 18, 14, 6}}) {
    LanguageFlag = c.language;
    BuildMessageTexts();
    EXPECT_EQ(LabelTextMaxLength, c.labelMax) << c.language;
    EXPECT_EQ(DateReadoutWidth, c.dateWidth) << c.language;
    EXPECT_EQ(FlightPanelWidth, c.flightWidth) << c.language;
  }
}

TEST(LanguageTextsTest, MessagesOfBothLanguages) {
  struct Case {
    int slot;
    const char* english;
    const char* spanish;
  };
  const Case cases[] = {
      {0, "Orbital camera", "C\xE1mara orbital"},
      {2, "---VISTA DE PLANTA", "VISTA DE PLANTA"},
      {18, "Variable Period: Irregular", "Per\xEDodo Variable: Irregular"},
      {28, " times our Sun", " veces el Sol"},
      {41, "Simulation Date: ", "Fecha Simulaci\xF3n: "},
      {81, "No", "Ninguna"},
      {82, "No", "Ning\xFAn"},
      {101, "Diameter/Mass: ", "Radio/Masa: "},
      {111, "          ", "                    "},
      {113, "----------------------", "---------------------------"},
      {147, "Fuel: ", "Fuel: "},
      {170, "Control Mode: ", "Modo de Control: "},
      {177, "High score: ", "Puntuaci\xF3n m\xE1s alta: "},
      {194, "Free camera target spaceship ON\nMouse controls spaceship",
       "Objetivo c\xE1mara libre nave espacial ACTIVADO\nRat\xF3n controla nave espacial"},
      {211, "Cinematic camera OFF", "C\xE1mara cinem\xE1tica DESACTIVADA"},
  };
  for (int language : {0, 1}) {
    LanguageFlag = language;
    BuildMessageTexts();
    for (const Case& c : cases) EXPECT_STREQ(MessageTexts[c.slot], language == 0 ? c.english : c.spanish) << c.slot;
  }
}

TEST(LanguageTextsTest, EveryTextFitsItsSlotAndEverySlotIsFilled) {
  for (int language : {0, 1}) {
    LanguageFlag = language;
    BuildMessageTexts();
    size_t longestMessage = 0, longestHint = 0;
    for (int i = 0; i < kMessageCount; ++i) {
      EXPECT_GT(std::strlen(MessageTexts[i]), 0u) << i;
      longestMessage = std::max(longestMessage, std::strlen(MessageTexts[i]));
    }
    for (int i = 0; i < kHintCount; ++i) longestHint = std::max(longestHint, std::strlen(HintTexts[i]));
    // The longest are message 194 and hint 12 in Spanish.
    EXPECT_EQ(longestMessage, language == 0 ? 56u : 73u);
    EXPECT_EQ(longestHint, language == 0 ? 186u : 218u);
    EXPECT_EQ(std::strlen(MessageTexts[194]), longestMessage);
  }
}

TEST(LanguageTextsTest, HintsJoinTheirLinesAndTheArrowPanelsReadTheCameraTextsAfterARebuild) {
  LanguageFlag = 0;
  SpaceshipModeActive = 1;
  BuildMessageTexts();
  EXPECT_STREQ(HintTexts[3],
               "TIP: In orbital camera, use mouse clicks to navigate.\nPress 'Space key' to show menu again.");
  // Even in spaceship mode: the control help sets the ship's texts.
  EXPECT_STREQ(HintTexts[4], "Orientate camera");
  EXPECT_STREQ(HintTexts[5], "Move camera");
  EXPECT_STREQ(ArrowPanelHint(4, true), "Orientate ship");
  EXPECT_STREQ(ArrowPanelHint(5, true), "Ship engines / Orientate secondary");
  EXPECT_STREQ(ArrowPanelHint(5, false), "Move camera");
  EXPECT_STREQ(ArrowPanelHint(3, true), "");
  EXPECT_STREQ(ArrowPanelHint(6, false), "");
  LanguageFlag = 1;
  BuildMessageTexts();
  EXPECT_STREQ(HintTexts[4], "Orientar c\xE1mara");
  EXPECT_STREQ(ArrowPanelHint(4, true), "Orientar nave");
  EXPECT_STREQ(ArrowPanelHint(5, true), "Motores nave / Orientar secundario");
  EXPECT_STREQ(HintTexts[2], "PISTA: Pulsar 'Barra espaciadora' para ocultar el men\xFA.");
  SpaceshipModeActive = 0;
}

TEST(LanguageTextsTest, SwitchingToEnglishWritesControlModeInLowerCase) {
  LanguageFlag = 0;
  BuildMessageTexts();
  EXPECT_STREQ(MessageTexts[170], "Control Mode: ");
  LanguageFlag = 1;
  BuildLanguageTexts();
  EXPECT_STREQ(MessageTexts[170], "Modo de Control: ");
  LanguageFlag = 0;
  BuildLanguageTexts();
  EXPECT_STREQ(MessageTexts[170], "Control mode: ");
  EXPECT_STREQ(MessageTexts[169], "Altitude: ");
}

TEST(LanguageTextsTest, CatalogueWordsOfBothLanguages) {
  struct Case {
    int language;
    const char *none, *sun, *hole, *type0, *type5, *binary3;
  };
  const Case cases[] = {{0, "None", "Sun", "Black hole", "", " Cataclysmic", " Spectroscopic"},
                        {1, "Ninguna", "Sol", "Agujero negro", " ", " Catacl\xEDsmica", " Espectrosc\xF3pica"}};
  for (const Case& c : cases) {
    LanguageFlag = c.language;
    BuildCatalogueTexts();
    EXPECT_STREQ(StarCatalog.constellation[0], c.none);
    EXPECT_STREQ(StarCatalog.name[0], c.sun);
    EXPECT_STREQ(StarCatalog.spectralType[kGalacticCentre], c.hole);
    EXPECT_STREQ(VariableTypeNames[0], c.type0);
    EXPECT_STREQ(VariableTypeNames[5], c.type5);
    EXPECT_STREQ(BinaryTypeNames[3], c.binary3);
    EXPECT_STREQ(BinaryTypeNames[0], "");
  }
}
