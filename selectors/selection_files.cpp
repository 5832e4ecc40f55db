// The selection files a selector writes for the simulator to import and reads back when it
// opens: criteria, chosen name, chosen constellation, and the marker, always last.
//
// Contents
//   The file table
//   Load
//   Activate
//   Accept and cancel
#include "menu/menu.h"
#include "menu/state.h"
#include "platform/os/log.h"
#include "selectors/selectors.h"

// The main menu keeps one AcceptedChoiceSet flag a pane.
static_assert(std::tuple_size_v<decltype(AcceptedChoiceSet)> == kPaneCount);

namespace {

// ---- The file table ----

constexpr int kStarOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 29, 30, 31, 32, 33, 34, 35, 40,
                              16, 17, 18, 19, 20, 21, 22, 23, 53, 54, 55, 60, 61, 62, 63, 70, 71, 72, 73, 80, 81, 82, 83, 90};
constexpr int kNebulaOrder[] = {1, 2, 3, 4, 5, 6, 20, 21, 22, 23, 30, 31, 32, 33, 40, 90};
constexpr int kClusterOrder[] = {1, 2, 3, 20, 21, 22, 23, 30, 31, 32, 33, 70, 71, 72, 73, 40, 90};
constexpr int kGalaxyOrder[] = {1, 2, 3, 20, 21, 22, 23, 30, 31, 32, 33, 40, 90};

const CatalogueFiles kFiles[kCatalogueCount] = {
    {"config\\star_selec.sol", "config\\ssel.tmp", kStarOrder, 48, kStarNames, kStarConstellations, "Saggitarius A*"},
    {"config\\nebula_selec.sol", "config\\nsel.tmp", kNebulaOrder, 16, kNebulaNames, kNebulaConstellations,
     "Tarantula Nebula (NGC2070)"},
    {"config\\cluster_selec.sol", "config\\csel.tmp", kClusterOrder, 17, kClusterNames, kClusterConstellations, nullptr},
    {"config\\galaxia_selec.sol", "config\\gsel.tmp", kGalaxyOrder, 13, kGalaxyNames, kGalaxyConstellations, nullptr},
};

void (*const kLoaders[kPaneCount])() = {LoadStarNames,    LoadStarConstellations, LoadNebulaNames,
                                        LoadNebulaConstellations, LoadClusterNames, LoadClusterConstellations,
                                        LoadGalaxyNames,  LoadGalaxyConstellations};

bool OnForm(const forms::Form& form, NamePane pane) { return form.Name() == PaneInfo(pane).form; }

forms::CheckBox* Box(forms::Form& form, int index) {
  return dynamic_cast<forms::CheckBox*>(form.Find("Check1", index));
}

// ---- Load ----

// The criteria lines, "0" or "1" each; what the file does not give reads as "1".
std::vector<std::string> ReadCriteria(const CatalogueFiles& files) {
  std::vector<std::string> read;
  try {
    read = forms::ReadUpToLines(BasePath + files.criteriaFile, files.lines);
  } catch (const forms::FormError& e) {
    plat::Log(std::string("selectors: ") + files.criteriaFile + ": " + e.description + "; every box reads as 1");
  }
  std::vector<std::string> values(size_t(files.lines), "1");
  for (size_t i = 0; i < read.size(); ++i) {
    if (ReadsAsNumber(read[i], 0))
      values[i] = "0";
    else if (!ReadsAsNumber(read[i], 1))
      plat::Log(std::string("selectors: ") + files.criteriaFile + " line " + std::to_string(i + 1) + " \"" + read[i] +
                "\" reads as 1");
  }
  if (!read.empty() && int(read.size()) < files.lines)
    plat::Log(std::string("selectors: ") + files.criteriaFile + " has " + std::to_string(read.size()) +
              " lines; the others read as 1");
  return values;
}

}  // namespace

const CatalogueFiles& FilesOf(Catalogue catalogue) { return kFiles[catalogue]; }

bool ShowsRecord(const std::string& text) {
  std::string shown = text.substr(0, text.find('\0'));
  return shown.find_first_not_of(' ') != std::string::npos;
}

std::string ConstellationLine(const std::string& record) {
  if (record.size() < 20 || record[19] != ' ') return record;
  size_t kept = 20;
  while (kept > 0 && record[kept - 1] == ' ') --kept;
  if (kept == 0) return {};
  return record.substr(0, kept) + '\0';
}

void SelectorLoadSequence(forms::Form& form, Catalogue catalogue, const std::function<void()>& setBoxes) {
  const CatalogueFiles& files = kFiles[catalogue];
  for (NamePane pane : {files.names, files.constellations}) {
    if (!OnForm(form, pane)) continue;
    kLoaders[pane]();
    ChoiceMade[pane] = 0;
  }
  if (setBoxes) {
    setBoxes();
  } else {
    std::vector<std::string> values = ReadCriteria(files);
    for (int i = 0; i < files.lines; ++i) {
      int k = files.order[i];
      SelectionFlags[catalogue][size_t(k)] = values[size_t(i)];
      // Each value set runs the page's box rules, nested, before the next line.
      if (forms::CheckBox* box = Box(form, k)) box->SetValue(values[size_t(i)] == "0" ? 0 : 1);
    }
  }
  for (NamePane pane : {files.names, files.constellations})
    if (OnForm(form, pane)) RestoreNameListWindow(pane);
  for (NamePane pane : {files.names, files.constellations})
    if (OnForm(form, pane)) FindNextState[pane] = 0;
}

// ---- Activate ----

void SelectorActivateRule(forms::Form& form) {
  for (int p = 0; p < kPaneCount; ++p) {
    NamePane pane = NamePane(p);
    if (OnForm(form, pane) && ChoiceMade[pane] == -1 && AcceptedChoiceSet[pane] == -1)
      ListBox(pane).text = AcceptedChoice[pane];
  }
}

// ---- Accept and cancel ----

void SelectorAcceptSequence(forms::Form& form, Catalogue catalogue) {
  const CatalogueFiles& files = kFiles[catalogue];
  PlayClickSound();
  try {
    // A pane whose ALL box is off but whose list box shows no record has no choice to write.
    std::string name = ListBox(files.names).text;
    bool nameChosen = Box(form, 40) && Box(form, 40)->Value() == 0 && ShowsRecord(name);
    std::string constellation;
    bool constellationChosen = false;
    if (catalogue != kStars && OnForm(form, files.constellations) && Box(form, 90) && Box(form, 90)->Value() == 0) {
      constellation = ConstellationLine(ListBox(files.constellations).text);
      constellationChosen = ShowsRecord(constellation);
    }
    std::vector<std::string> lines;
    for (int i = 0; i < files.lines; ++i) {
      int k = files.order[i];
      std::string& flag = SelectionFlags[catalogue][size_t(k)];
      if (forms::CheckBox* box = Box(form, k)) flag = box->Value() == 0 ? "0" : "1";
      if (k == 40 && !nameChosen) flag = "1";
      if (k == 90 && catalogue != kStars && !constellationChosen) flag = "1";
      lines.push_back(flag);
    }
    forms::WriteLines(BasePath + files.criteriaFile, lines);

    if (nameChosen) {
      std::string padded = files.appendedName ? std::string(files.appendedName) : std::string();
      padded.resize(size_t(PaneInfo(files.names).width), ' ');
      if (files.appendedName && name == padded) name = files.appendedName;
      name += '\0';
      forms::WriteLines(BasePath + PaneInfo(files.names).chosenFile, {name});
      ChoiceMade[files.names] = -1;
      AcceptedChoice[files.names] = name;
      AcceptedChoiceSet[files.names] = -1;
    }
    if (constellationChosen) {
      forms::WriteLines(BasePath + PaneInfo(files.constellations).chosenFile, {constellation});
      AcceptedChoice[files.constellations] = constellation;
      AcceptedChoiceSet[files.constellations] = -1;
    }
    forms::WriteLines(BasePath + files.marker, {"OK"});
  } catch (const forms::FormError& e) {
    // Nothing half-written is imported: without the marker the simulator reads none of them.
    forms::ReportRuntimeError(e.number, e.description);
    return;
  }
  if (SelectorRunsIn == SelectorHost::SelectorProgram) DialogLeaveSequence(LeaveStep::TaskBar);
  ReturnToPage(form, forms::GetForm("Form20"), "Timer1");
}

void SelectorCancel(forms::Form& form) {
  if (SelectorRunsIn == SelectorHost::SelectorProgram) DialogLeaveSequence(LeaveStep::ClickSound);
  PlayClickSound();
  ReturnToPage(form, forms::GetForm("Form20"), "Timer1");
}
