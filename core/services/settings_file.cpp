// config/config.sol: 56 records of exactly four characters, one a line, known only by
// position. Six programs read it by fixed widths, so the writer never changes a width.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/error.h"
#include "platform/os/files.h"
#include "platform/os/messagebox.h"
#include "platform/os/safe_writer.h"

static_assert(kDefaultSettingsRecordCount == kSettingsRecordCount);

namespace {

constexpr int kRecordWidth = 5;  // four characters and the line end
constexpr const char* kDamagedCopySuffix = ".damaged";

void SetRecord(int record, const char* four) {
  std::memcpy(SettingsRecords[record], four, 4);
  SettingsRecords[record][4] = '\n';
  SettingsRecords[record][5] = 0;
}

bool RecordHolds(int record, const char* four) {
  return std::memcmp(SettingsRecords[record], four, 4) == 0 && SettingsRecords[record][4] == '\n';
}

// This build caps texture and model quality and has no shadows of the old kind.
void ApplyQualityCaps() {
  if (RecordHolds(3, "exob") || RecordHolds(3, "hiob")) SetRecord(3, "meob");
  if (RecordHolds(2, "hitx")) SetRecord(2, "metx");
  SetRecord(4, "sode");
}

// No writer puts a control character into a record's four characters, nor one other than
// the line end after them; such bytes come from a file that was cut short by a crash (often
// zero-filled), from a line split in two or cut short, or from a file that is not settings.
bool RecordBytesDamaged(const char* five, int count) {
  for (int i = 0; i < count; ++i) {
    unsigned char c = (unsigned char)five[i];
    bool lineEnd = c == '\n' && i == 4;
    if ((c < 0x20 && !lineEnd) || c == 0x7F) return true;
  }
  return false;
}

// Every setting of the run depends on this file: the user is told whatever the warning switch.
void TellUser(const std::string& english, const std::string& spanish) {
  LogDataFault(english);
  const char* title = WarningMessagesOn ? "WARNING:" : LanguageFlag == 0 ? "Warning:" : "Advertencia:";
  win::MessageBox(title, LanguageFlag == 0 ? english : spanish);
}

// A damaged file's bytes are copied aside before anything replaces them, and only from a plain
// file at the name (never from what a link leads to); a file that cannot be kept is not
// written in this run.
void KeepDamagedCopy(const std::string& path, const std::string& raw, std::string& en, std::string& es) {
  std::string copy = path + kDamagedCopySuffix, why = "it is not a plain file";
  if (plat::FileExists(path) && plat::ReplaceFile(copy, raw, &why)) {
    SettingsFileLocked = 0;
    en += " The file was kept as " + copy + ".";
    es += " El archivo se ha guardado como " + copy + ".";
    return;
  }
  SettingsFileLocked = 1;
  en += " It cannot be kept as " + copy + " (" + why + "), so it is not written in this run.";
  es += " No se puede guardar como " + copy + " (" + why + "), as\xED que no se escribe en esta sesi\xF3n.";
}

void ReportSettingsFault(const std::string& path, const std::string& raw, const std::string& english,
                         const std::string& spanish, bool keepCopy) {
  std::string key = english + '\0' + raw;
  // Reported (and kept) already: the lock stays as that report left it.
  if (key == LastReportedSettingsFault) return;
  LastReportedSettingsFault = key;
  std::string en = english, es = spanish;
  if (keepCopy) KeepDamagedCopy(path, raw, en, es);
  plat::Log("settings: " + en);
  TellUser(en, es);
}

// A file too large to be settings is moved aside whole, so its bytes and permissions stay as
// they were; one that cannot be moved is not written in this run.
void KeepOversizedFile(const std::string& path, const std::string& shown) {
  std::string copy = path + kDamagedCopySuffix, why = "it is not a plain file";
  std::string limit = std::to_string(plat::kTextFileLimit);
  if (plat::FileExists(path) && plat::KeepAside(path, copy, &why)) {
    SettingsFileLocked = 0;
    ReportSettingsFault(path, {}, shown + " is larger than " + limit + " bytes: it was kept as " + copy +
                            " and the default settings are used.",
                        shown + " ocupa m\xE1s de " + limit + " bytes: se ha guardado como " + copy +
                            " y se usa la configuraci\xF3n por defecto.",
                        false);
    return;
  }
  SettingsFileLocked = 1;
  ReportSettingsFault(path, {}, shown + " is larger than " + limit + " bytes and cannot be kept as " + copy + " (" +
                          why + "): the default settings are used and the file is not written in this run.",
                      shown + " ocupa m\xE1s de " + limit + " bytes y no se puede guardar como " + copy + " (" + why +
                          "): se usa la configuraci\xF3n por defecto y el archivo no se escribe en esta sesi\xF3n.",
                      false);
}

}  // namespace

bool RecordIs(int record, const char* token) {
  if (record < 0 || record >= kSettingsRecordCount) return false;
  return RecordHolds(record, token);
}

bool RecordChanged(int record) {
  if (record < 0 || record >= kSettingsRecordCount) return false;
  return std::strncmp(SettingsRecords[record], PreviousSettingsRecords[record], sizeof(SettingsRecord)) != 0;
}

int RecordNumber(int record) {
  if (record < 0 || record >= kSettingsRecordCount) return 0;
  char text[sizeof(SettingsRecord)];
  std::memcpy(text, SettingsRecords[record], sizeof text);
  text[sizeof text - 1] = 0;
  return std::atoi(text);
}

void KeepRecordAsApplied(int record) {
  if (record < 0 || record >= kSettingsRecordCount) return;
  std::memcpy(PreviousSettingsRecords[record], SettingsRecords[record], sizeof(SettingsRecord));
}

void MarkRecordChanged(int record) {
  if (record < 0 || record >= kSettingsRecordCount) return;
  std::memset(PreviousSettingsRecords[record], 0, sizeof(SettingsRecord));
  PreviousSettingsRecords[record][0] = 'X';
}

void SetNumberRecord(int record, int value) {
  if (record < 0 || record >= kSettingsRecordCount) return;
  char text[16];
  std::snprintf(text, sizeof text, "%-4d", value);
  // Wider values would shift every later record: keep the first four characters.
  SetRecord(record, text);
}

void ReadSettingsFile(const char* path) {
  std::string name = DataPath(path);
  std::string raw;
  plat::ReadFault fault = plat::ReadFault::kNone;
  bool exists = plat::ReadWholeFile(name, raw, plat::kTextFileLimit, &fault);
  // Windows text mode: CR LF reads as one line feed; an LF alone reads the same.
  std::string text = plat::TextModeBytes(raw);

  int complete = 0;       // records read whole
  int damagedRecord = -1; // first record holding bytes no writer writes
  int shiftedRecord = -1; // first record whose line end is not its fifth character
  for (int r = 0; r < kSettingsRecordCount; ++r) {
    size_t at = size_t(r) * kRecordWidth;
    size_t left = text.size() > at ? text.size() - at : 0;
    int got = int(left < size_t(kRecordWidth) ? left : size_t(kRecordWidth));
    const char* five = text.data() + (got > 0 ? at : 0);
    // A last line without its line end still holds its four characters.
    bool whole = got == kRecordWidth || (got == 4 && r == kSettingsRecordCount - 1);
    if (!whole || RecordBytesDamaged(five, got)) {
      if (whole && damagedRecord < 0) damagedRecord = r;
      SetRecord(r, DefaultSettingsRecords[r]);
      continue;
    }
    ++complete;
    std::memcpy(SettingsRecords[r], five, 4);
    SettingsRecords[r][4] = got == kRecordWidth ? five[4] : '\n';
    SettingsRecords[r][5] = 0;
    if (SettingsRecords[r][4] != '\n' && shiftedRecord < 0) shiftedRecord = r;
  }
  ApplyQualityCaps();

  const std::string shown(path);
  if (!exists && fault == plat::ReadFault::kTooLarge) {
    KeepOversizedFile(name, shown);
  } else if (!exists && plat::PathExists(name)) {
    // A named pipe, a device, a folder or a file this user may not read: nothing of it is
    // taken, and nothing replaces it.
    SettingsFileLocked = 1;
    ReportSettingsFault(name, raw,
                        shown + " cannot be read as a settings file: the default settings are used and the file is "
                                "not written in this run.",
                        shown + " no se puede leer como archivo de configuraci\xF3n: se usa la configuraci\xF3n "
                                "por defecto y el archivo no se escribe en esta sesi\xF3n.",
                        false);
  } else if (!exists) {
    SettingsFileLocked = 0;
    ReportSettingsFault(name, raw, shown + " is missing: the default settings are used.",
                        shown + " no existe: se usa la configuraci\xF3n por defecto.", false);
  } else if (damagedRecord >= 0) {
    std::string line = std::to_string(damagedRecord + 1);
    ReportSettingsFault(name, raw,
                        shown + " is damaged from line " + line + ": the default settings are used for the damaged lines.",
                        shown + " est\xE1 da\xF1" "ado desde la l\xEDnea " + line +
                            ": se usa la configuraci\xF3n por defecto en las l\xEDneas da\xF1" "adas.",
                        true);
  } else if (complete < kSettingsRecordCount) {
    std::string got = std::to_string(complete);
    ReportSettingsFault(name, raw,
                        shown + " is incomplete (" + got + " of 56 settings): the default settings are used for the rest.",
                        shown + " est\xE1 incompleto (" + got + " de 56 valores): se usa la configuraci\xF3n por defecto para el resto.",
                        true);
  } else if (shiftedRecord >= 0) {
    // The records are kept as read: every program reads this file by the same widths.
    std::string line = std::to_string(shiftedRecord + 1);
    ReportSettingsFault(name, raw,
                        shown + ": line " + line + " is not four characters long, so the later settings are misread.",
                        shown + ": la l\xEDnea " + line + " no tiene cuatro caracteres, as\xED que los valores siguientes se leen mal.",
                        true);
  } else {
    SettingsFileLocked = 0;
    LastReportedSettingsFault.clear();
  }
}

void WriteSettingsFile(const char* path) {
  ApplyQualityCaps();
  std::string bytes;
  bytes.reserve(kSettingsRecordCount * 6);
  for (int r = 0; r < kSettingsRecordCount; ++r) {
    // Four characters whatever the record holds: a short record is padded with blanks and a
    // line end or other control character inside one is written as a blank, so that no
    // reader is ever shifted by this file.
    bool ended = false;
    for (int i = 0; i < 4; ++i) {
      char c = SettingsRecords[r][i];
      if (c == 0) ended = true;
      unsigned char u = (unsigned char)c;
      bytes += ended || u < 0x20 || u == 0x7F ? ' ' : c;
    }
    bytes += "\r\n";
  }
  std::string name = DataPath(path), why = "it could not be read as it stands";
  if (!SettingsFileLocked && plat::ReplaceFile(name, bytes, &why)) {
    LastReportedSettingsWriteFault.clear();
    return;
  }
  if (why == LastReportedSettingsWriteFault) return;
  LastReportedSettingsWriteFault = why;
  // A file that could not be read was reported when it was read; the refusal is only logged.
  if (SettingsFileLocked) {
    plat::Log(std::string("settings: ") + path + " is not written: " + why);
    return;
  }
  TellUser(std::string("Cannot write ") + path + " (" + why + "): the settings of this run last until it ends.",
           std::string("No se puede escribir ") + path + " (" + why +
               "): la configuraci\xF3n de esta sesi\xF3n dura hasta que termine.");
}
