// The loaders of the eight name lists: each list whole into its holder, a few fixed
// corrections in memory, and the first window of records into the list box.
#include <set>

#include "menu/state.h"
#include "platform/os/log.h"
#include "selectors/selectors.h"
#include "selectors/state.h"

namespace {

bool English() { return forms::Val(ConfigLines[14]) == 0; }

void ReportMissingList(const std::string& path) {
  plat::Log("selectors: name list " + path + " cannot be read");
  if (!NameListsReported.insert(path).second) return;
  forms::MsgBox(English() ? "Cannot read the name list " + path + "."
                          : "No se puede leer la lista de nombres " + path + ".");
}

// The selection replaced: start, length, the text put in its place.
void Patch(forms::RichTextBox& store, int start, int length, const std::string& text) {
  store.SetSelStart(start);
  store.SetSelLength(length);
  store.SetSelText(text);
}

std::string Padded(const std::string& name, int width) { return name + std::string(size_t(width) - name.size(), ' '); }

// The common steps; `correct` runs on a list that was read.
template <class Correct>
void LoadNameList(NamePane pane, const std::string& file, Correct correct) {
  const NameListPaneInfo& p = PaneInfo(pane);
  NameListPosition[pane] = 1;
  forms::RichTextBox& store = ListText(pane);
  std::string path = NameListPath(file);
  try {
    store.LoadFile(path);
    correct(store);
  } catch (const forms::FormError&) {
    store.SetText("");
    ReportMissingList(path);
  }
  forms::ComboBox& box = ListBox(pane);
  const std::string& text = store.Text();
  for (int i = 0; i < p.rows; ++i) {
    size_t at = size_t(NameListPosition[pane]) - 1;
    box.SetList(i, at < text.size() ? text.substr(at, size_t(p.width)) : std::string());
    NameListPosition[pane] += p.width;
  }
  while (box.ListCount() > p.rows) box.RemoveItem(box.ListCount() - 1);
  store.SetSelStart(0);
}

void NoCorrection(forms::RichTextBox&) {}

}  // namespace

std::string NameListPath(const std::string& file) { return BasePath + "dat0001\\lists\\" + file; }

void LoadStarNames() {
  LoadNameList(kStarNames, PaneInfo(kStarNames).listFile, [](forms::RichTextBox& store) {
    // The galactic centre is not in the file: it is record 9132 of the selector's list.
    Patch(store, int(store.Text().size()), 0, Padded("Saggitarius A*", 60));
    if (English()) Patch(store, 0, 3, "Sun");
  });
}

void LoadStarConstellations() { LoadNameList(kStarConstellations, PaneInfo(kStarConstellations).listFile, NoCorrection); }

void LoadNebulaNames() {
  LoadNameList(kNebulaNames, PaneInfo(kNebulaNames).listFile, [](forms::RichTextBox& store) {
    Patch(store, int(store.Text().size()), 0, Padded("Tarantula Nebula (NGC2070)", 40));
    Patch(store, 1000, 27, "Witch Head Nebula (NGC1909)");  // record 25
  });
}

void LoadNebulaConstellations() {
  LoadNameList(kNebulaConstellations, PaneInfo(kNebulaConstellations).listFile, NoCorrection);
}

void LoadClusterNames() { LoadNameList(kClusterNames, PaneInfo(kClusterNames).listFile, NoCorrection); }

void LoadClusterConstellations() {
  LoadNameList(kClusterConstellations, PaneInfo(kClusterConstellations).listFile, NoCorrection);
}

void LoadGalaxyNames() {
  LoadNameList(kGalaxyNames, English() ? PaneInfo(kGalaxyNames).listFile : "dat12942.orv", NoCorrection);
}

void LoadGalaxyConstellations() {
  LoadNameList(kGalaxyConstellations, PaneInfo(kGalaxyConstellations).listFile, NoCorrection);
}
