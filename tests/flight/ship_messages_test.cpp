// The ship's messages in both languages, their status line and beep, and the arrow panels'
// hover tips by mode, steering and language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/settings_steps.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "support/audio_files.h"

namespace {

// Every test starts from English texts already built, so a test that wants Spanish sets
// LanguageFlag and rebuilds or switches the texts itself. The notice, the sound switches and the
// tips are globals, which is why the tests set the ones they depend on before each check.
class ShipMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    // The language is chosen before the build because BuildMessageTexts fills the table for the
    // language set at that moment; changing the flag alone is not relied on to change the texts.
    LanguageFlag = 0;
    BuildMessageTexts();
    NoticeLineY = 180;
  }
  void TearDown() override { plat::Shutdown(); }
  // Puts a generated tone in the ClickSound slot, so the tests need no sound file. The ASSERT
  // inside returns only from this helper: a failed load marks the test as failed, but its body
  // still runs on.
  void LoadBeep() {
    std::string wav = testing_support::WavTone(8000, 1, 0.5);
    ASSERT_TRUE(plat::LoadSoundFromMemory(std::vector<uint8_t>(wav.begin(), wav.end()), ClickSound, false));
  }
};

// One expected row: the index into MessageTexts and the text it must hold for LanguageFlag 0 and
// for LanguageFlag 1.
struct Text {
  int slot;
  const char* english;
  // Accented letters are single bytes written as hex escapes, \xE1 for an a with an acute accent.
  // Where the next letter is itself a hex digit the literal is split, as in "cient\xED" "fico";
  // unsplit, the escape would swallow the f.
  const char* spanish;
};

// Every message the flight and the game show or draw, as the message table holds them.
const Text kShipTexts[] = {
    {0, "Orbital camera", "C\xE1mara orbital"},
    {186, "Pilot", "Piloto"},
    {187, "Scientific Officer", "Oficial cient\xED" "fico"},
    {188, "Locked camera 1", "C\xE1mara fija 1"},
    {189, "Locked camera 2", "C\xE1mara fija 2"},
    {190, "Locked camera 3", "C\xE1mara fija 3"},
    {191, "HUD Off", "HUD Desactivado"},
    {192, "HUD On", "HUD Activado"},
    {193, "Free camera target spaceship OFF", "Objetivo c\xE1mara libre nave espacial DESACTIVADO"},
    {194, "Free camera target spaceship ON\nMouse controls spaceship",
     "Objetivo c\xE1mara libre nave espacial ACTIVADO\nRat\xF3n controla nave espacial"},
    {195, "Camera target: None", "Objetivo de c\xE1mara: Ninguno"},
    {196, "Camera target: Spaceship target", "Objetivo de c\xE1mara: Objetivo de nave espacial"},
    {197, "Camera target: Nearest object", "Objetivo de c\xE1mara: Objeto cercano"},
    {198, "Camera target: Earth", "Objetivo de c\xE1mara: Tierra"},
    {199, "Camera target: Asteroid", "Objetivo de c\xE1mara: Asteroide"},
    {200, "Camera target: Asteroid fragment", "Objetivo de c\xE1mara: Fragmento de asteroide"},
    {201, "Default view", "Vista normal"},
    {202, "Flyby camera", "C\xE1mara de paso"},
    {203, "Flyby camera speed exceeded", "Velocidad de c\xE1mara de paso excedida"},
    {204, "Camera following spaceship", "C\xE1mara sigue a nave espacial"},
    {205, "Navigator", "Navegante"},
    {206, "Automatic pilot ON", "Piloto autom\xE1tico ACTIVADO"},
    {207, "Automatic pilot OFF", "Piloto autom\xE1tico DESACTIVADO"},
    {208, "Stabilizing spaceship", "Estabilizando nave espacial"},
    {209, "Fuel depleted", "Combustible agotado"},
    {210, "Cinematic camera ON", "C\xE1mara cinem\xE1tica ACTIVADA"},
    {211, "Cinematic camera OFF", "C\xE1mara cinem\xE1tica DESACTIVADA"},
    {10, "Name: ", "Nombre: "},
    {15, "Observing Distance: ", "Distancia de Observaci\xF3n: "},
    {29, " ly", " a.l."},
    {30, " AU", " UA"},
    {31, " units", " ud"},
    {139, "Yaw: ", "Gui\xF1" "ada: "},
    {140, "Pitch: ", "Cabeceo: "},
    {141, "Roll: ", "Alabeo: "},
    {142, "Current Target: ", "Objetivo Actual: "},
    {143, "Type: ", "Tipo: "},
    {144, "Distance: ", "Distancia: "},
    {145, "Speed: ", "Velocidad: "},
    {146, "Engine: ", "Motor: "},
    {147, "Fuel: ", "Fuel: "},
    {148, "Nearest Object: ", "Objeto Cercano: "},
    {149, "Distance to Earth: ", "Distancia Tierra: "},
    {156, "light", "luz"},
    {157, "Target Data: ", "Datos Objetivo: "},
    {158, "Near Object Data: ", "Datos Objeto Cercano: "},
    {163, "Current Constellation: ", "Constelaci\xF3n Actual: "},
    {164, "Mission Time: ", "Tiempo de Misi\xF3n: "},
    {169, "Altitude: ", "Altitud: "},
    {171, "HULL INTEGRITY: ", "INTEGRIDAD DEL CASCO: "},
    {172, "Score: ", "Puntuaci\xF3n: "},
    {173, "ASTEROIDS GAME", "JUEGO DE ASTEROIDES"},
    {174, "STAGE: ", "FASE: "},
    {175, "DEFEND: ", "DEFIENDE: "},
    {176, "Destroy ", "Destruye "},
    {177, "High score: ", "Puntuaci\xF3n m\xE1s alta: "},
    {178, "New high score!", "\xA1Nueva puntuaci\xF3n m\xE1s alta!"},
    {179, "- GAME OVER -", "- FIN DE JUEGO -"},
    {180, " destroyed!", " destruido!"},
    {181, "STAGE COMPLETED: ", "FASE COMPLETADA: "},
    {182, "WARNING: NEW POTENTIALLY HAZARDOUS ASTEROID DETECTED!",
     "ADVERTENCIA: NUEVO ASTEROIDE POTENCIALMENTE PELIGROSO DETECTADO!"},
    {183, " unstable asteroids.", " asteroides inestables."},
    {184, "Length: ", "Longitud: "},
};

}  // namespace

// Checks each row twice per language: first the table entry, then the notice that ShowShipMessage
// makes from it. A wrong table text therefore fails on both, while a fault in the display alone
// fails only on the notice.
TEST_F(ShipMessagesTest, EveryShipMessageInBothLanguagesOnTheStatusLine) {
  for (int language : {0, 1}) {
    LanguageFlag = language;
    BuildMessageTexts();
    for (const Text& t : kShipTexts) {
      const char* expected = language == 0 ? t.english : t.spanish;
      EXPECT_STREQ(MessageTexts[t.slot], expected) << t.slot << " in language " << language;
      // Cleared for each row, so the text, alpha and shown flag checked below can only come from
      // this call and not from the row before.
      NoticeMessage = {};
      ShowShipMessage(t.slot);
      EXPECT_STREQ(NoticeMessage.text, expected) << t.slot;
      EXPECT_EQ(NoticeMessage.alpha, 255);
      EXPECT_EQ(NoticeMessage.shown, 1);
      EXPECT_NE(NoticeMessage.kind, 0);
    }
  }
  // 194 is two lines, the second the mouse's.
  LanguageFlag = 0;
  // The loop ended in Spanish, so the English table is built again before its text is read.
  BuildMessageTexts();
  const std::string twoLines = MessageTexts[194];
  // The first and last newline coincide when there is exactly one. They would also coincide with
  // none, both being npos, but then npos + 1 wraps to 0, the whole string is compared below and
  // that check fails.
  EXPECT_EQ(twoLines.find('\n'), twoLines.rfind('\n'));
  EXPECT_EQ(twoLines.substr(twoLines.find('\n') + 1), "Mouse controls spaceship");
}

TEST_F(ShipMessagesTest, ANumberOutsideTheTableShowsNothingAndBeepsNot) {
  // The sound is loaded and both switches are on, the state in which a valid message beeps, so
  // silence here can only come from the number being refused.
  LoadBeep();
  MusicActive = 1;
  ClickSoundOn = 1;
  // The values just below and just past the table's valid range, 0 to kMessageCount - 1, and one
  // far beyond it.
  for (int n : {-1, kMessageCount, 100000}) {
    NoticeMessage = {};
    ShowShipMessage(n);
    EXPECT_EQ(NoticeMessage.shown, 0) << n;
    EXPECT_STREQ(NoticeMessage.text, "") << n;
    EXPECT_EQ(eng::SoundPlaying(ClickSound), 0) << n;
  }
}

TEST_F(ShipMessagesTest, TheBeepNeedsTheMusicAndTheConfirmationSoundAndMessagesOffStillSetTheLine) {
  struct Case {
    int music;
    uint8_t clickOn, messagesOff;
    bool beeps;
  };
  // Row two differs from row one only in messagesOff and still beeps; rows three and four each
  // turn off one of the two switches the beep needs.
  const Case cases[] = {{1, 1, 0, true}, {1, 1, 1, true}, {0, 1, 0, false}, {1, 0, 0, false}};
  for (const Case& c : cases) {
    // Deleted and loaded afresh, so a tone started by an earlier row cannot still be playing and
    // pass for this row's beep.
    eng::DeleteSound(ClickSound);
    LoadBeep();
    MusicActive = c.music;
    ClickSoundOn = c.clickOn;
    SystemMessagesOff = c.messagesOff;
    NoticeMessage = {};
    ShowShipMessage(208);
    // The casts to int make the uint8_t flags print as digits; streamed as they are, they would
    // come out as characters.
    EXPECT_EQ(eng::SoundPlaying(ClickSound) != 0, c.beeps) << c.music << int(c.clickOn) << int(c.messagesOff);
    EXPECT_STREQ(NoticeMessage.text, "Stabilizing spaceship");
    EXPECT_EQ(NoticeMessage.shown, 1);
    EXPECT_EQ(NoticeMessage.alpha, 255);
  }
}

TEST_F(ShipMessagesTest, TheArrowPanelTipsFollowTheModeTheSteeringAndTheLanguage) {
  struct Case {
    int language;
    uint8_t mode, steering;
    const char *orientation, *movement;
  };
  // All four pairs of mode and steering in each language. Only 1 and 1 gives the ship's tips;
  // either one at 0 gives the camera's.
  const Case cases[] = {
      {0, 1, 1, "Orientate ship", "Ship engines / Orientate secondary"},
      {0, 1, 0, "Orientate camera", "Move camera"},
      {0, 0, 1, "Orientate camera", "Move camera"},
      {0, 0, 0, "Orientate camera", "Move camera"},
      {1, 1, 1, "Orientar nave", "Motores nave / Orientar secundario"},
      {1, 1, 0, "Orientar c\xE1mara", "Mover c\xE1mara"},
      {1, 0, 1, "Orientar c\xE1mara", "Mover c\xE1mara"},
      {1, 0, 0, "Orientar c\xE1mara", "Mover c\xE1mara"},
  };
  for (const Case& c : cases) {
    LanguageFlag = c.language;
    BuildMessageTexts();
    SpaceshipModeActive = c.mode;
    ShipMouseCamera = c.steering;
    SetControlHelpTexts();
    EXPECT_STREQ(HintTexts[4], c.orientation) << c.language << int(c.mode) << int(c.steering);
    EXPECT_STREQ(HintTexts[5], c.movement) << c.language << int(c.mode) << int(c.steering);
    // The third tip depends on the language alone, so it is the same for all four pairs.
    EXPECT_STREQ(HintTexts[6], c.language == 0 ? "Select object with mouse" : "Seleccionar objeto con rat\xF3n");
  }
}

TEST_F(ShipMessagesTest, ALanguageSwitchEndsWithTheControlHelpForTheSteeredShip) {
  SpaceshipModeActive = 1;
  ShipMouseCamera = 1;
  SetControlHelpTexts();
  ASSERT_STREQ(HintTexts[4], "Orientate ship");
  LanguageFlag = 1;
  // Neither BuildMessageTexts nor SetControlHelpTexts is called after the flag changes, so the new
  // tips and the new message 209 must both come from this one call.
  SwitchLanguageTexts();
  EXPECT_STREQ(HintTexts[4], "Orientar nave");
  EXPECT_STREQ(HintTexts[5], "Motores nave / Orientar secundario");
  EXPECT_STREQ(MessageTexts[209], "Combustible agotado");
  // With the mouse on the camera the switch gives the camera's tips.
  ShipMouseCamera = 0;
  // Back to English with the steering changed too: the tips checked next differ from the last ones
  // in both language and mode of control.
  LanguageFlag = 0;
  SwitchLanguageTexts();
  EXPECT_STREQ(HintTexts[4], "Orientate camera");
  EXPECT_STREQ(HintTexts[5], "Move camera");
}
