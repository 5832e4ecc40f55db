// The catalogue selectors' shared services: the eight list panes with their name lists in
// hidden holder forms, the paging window over each list, and the ALL rule of a pane.
#pragma once
#include <functional>
#include <string>

#include "platform/forms/forms.h"
#include "selectors/state.h"

// What the eight panes are made of (NameListPane).
struct NameListPaneInfo {
  const char* form;          // the selector page
  const char* listBox;       // its list box, element 0 of the array
  const char* holder;        // the hidden holder form of the list
  int width;                 // record width W, characters
  int rows;                  // records in the window N
  int wrapLimit;             // the list text's length L
  int pageBack;              // characters the previous button steps back; 0: the window is the list
  int pageBackWraps;         // how often L may be added to a negative position
  const char* previous;      // the upper paging button
  const char* next;          // the lower paging button
  int allBox;                // Check1 index of the pane's ALL box
  int criterion;             // its SelectionFlags entry
  Catalogue catalogue;
  const char* searchBox;     // text box
  const char* searchButton;  // picture button
  const char* listFile;      // file name under dat0001\lists\ (the English one for galaxies)
  const char* positionFile;  // ListPositionFile
  const char* chosenFile;    // ChosenNameFile or ChosenConstellationFile
  const char* pickFrames[6]; // frames a pick in the pane disables, in order (null-ended)
  bool namesPane;
};
const NameListPaneInfo& PaneInfo(NamePane pane);

// The eight holders Form12 ... Form52, never shown, each with RichTextBox1 (the list text)
// and RichTextBox2 (the rest text of the search); those already defined stay.
void DefineNameListHolders();
forms::RichTextBox& ListText(NamePane pane);
forms::RichTextBox& RestText(NamePane pane);
forms::ComboBox& ListBox(NamePane pane);

// The path of a list the simulator extracted for the selectors.
std::string NameListPath(const std::string& file);

// The loaders: the list into its holder with its corrections, the first window filled, no
// entry selected. A list that is missing or cannot be read is reported once a run (a box
// naming the file) and the pane goes on with an empty list.
void LoadStarNames();
void LoadStarConstellations();
void LoadNebulaNames();
void LoadNebulaConstellations();
void LoadClusterNames();
void LoadClusterConstellations();
void LoadGalaxyNames();
void LoadGalaxyConstellations();

// N records of the source from the 1-based position p into the pane's list box, wrapping to
// position 1 past the list's length; NameListPosition is left behind them.
void FillNameListWindow(NamePane pane, const std::string& source, double p);
// Selects entry i of the list box and shows its whole record as the box's text.
void SelectWindowEntry(forms::ComboBox& box, int i);
enum class Paging { Previous, Next };
// The paging buttons' Click: the shown record becomes the pane's choice.
void StepNameListWindow(NamePane pane, Paging direction);
// Reopens the pane at the record its ListPositionFile names, when its ALL criterion is 0 and
// its chosen file holds a record; a missing, empty, non-numeric, negative or too large
// position, or a missing or empty chosen file, leaves the pane as its loader made it.
void RestoreNameListWindow(NamePane pane);

// The rule of a pane's ALL box, run by its form's Check1 Click: ticked while a record is
// chosen drops the choice; with no choice the box is ticked again; else nothing.
void ApplyPaneAllRule(NamePane pane);
// A record becomes the pane's choice: ChoiceMade first, then the ALL box unticked (its rule
// leaves it so) and grey.
void MarkPaneChoice(NamePane pane);
// The frames a pick in the pane disables (none for a constellation pane).
void SetPickFramesEnabled(NamePane pane, bool enabled);
// The check box Check1(index) of a pane's form, and a number text as the selectors read
// them: "0" or "1", blanks around it allowed, anything else not a number.
forms::CheckBox& PaneBox(NamePane pane, int index);
bool ReadsAsNumber(const std::string& text, int number);

// ---- The search of a pane's list by name ----

// The search box's colours: normal (and after every change of its text) and after a miss.
inline constexpr uint32_t kSearchBlue = forms::Rgb(18, 1, 167);
inline constexpr uint32_t kSearchRed = forms::Rgb(128, 0, 0);
// The search button's Click: the window opens at the next record holding the box's text
// (behind the last hit first, then from the top), which becomes the pane's choice.
void FindInNameList(NamePane pane);
// The search box's Change: its colour back to normal.
void SearchTextChanged(NamePane pane);

// ---- The selection files and the selector pages' sequences ----

struct CatalogueFiles {
  const char* criteriaFile;   // SelectionCriteriaFile
  const char* marker;         // SelectionMarker
  const int* order;           // SelectionFlags entries, one a line, first line first
  int lines;
  NamePane names, constellations;
  const char* appendedName;   // the record the name loader adds, written short; null: none
};
const CatalogueFiles& FilesOf(Catalogue catalogue);

// A page's Load, after its captions, translucency and placement: its lists loaded, its boxes
// set from the criteria file (a missing file, a missing line or one that is no 0 or 1 reads as
// "1", logged) or, for a page that reads none, by `setBoxes` from SelectionFlags; its panes
// reopened at the saved records; its searches starting from the top.
void SelectorLoadSequence(forms::Form& form, Catalogue catalogue, const std::function<void()>& setBoxes = nullptr);
// A page's Activate: a pane with a choice shows the record accepted in this run.
void SelectorActivateRule(forms::Form& form);
// The accept: the click, the criteria file, the chosen name and (but for stars) the chosen
// constellation while their list boxes show a record, the marker last; then back to the
// catalogue submenu, or the program's end from the leave sequence's task-bar step. A file
// that cannot be written shows the runtime's error box and leaves the page open, no marker
// written.
void SelectorAcceptSequence(forms::Form& form, Catalogue catalogue);
// The cancel: nothing written; back to the catalogue submenu, or the leave sequence.
void SelectorCancel(forms::Form& form);
// The chosen constellation's line: the record with its trailing blanks cut and one NUL after
// the last character kept (a record whose 20th character is no blank stays whole); empty when
// the record is all blanks.
std::string ConstellationLine(const std::string& record);
// A list box shows a record: something but blanks before its first NUL.
bool ShowsRecord(const std::string& text);

// Every global of selectors/state.h back to its first value (tests call it between cases).
void ResetSelectorsState();
