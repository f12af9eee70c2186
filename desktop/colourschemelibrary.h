#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "album/colorscheme.h"

class TQuestions;
class TSettingsStore;

// One entry of the scheme name box's drop-down list: the name it shows and the scheme of the
// library it stands for.
struct TSchemeEntry {
  QString Name;
  const TColorScheme* Scheme = nullptr;
};

// The four colour choosers of the colour page: page, text, link and hover link colour.
enum class TSchemeColour { Page, Text, Link, ActiveLink };

// The library of named colour schemes behind the generation wizard's colour page, together with
// what that page's scheme name box (cmbSchemes) and four colour choosers (colPage, colText,
// colLink, colActiveLink) show. The wizard binds its widgets to Entries(), SelectedEntry(),
// Text() and Colours(), passes every user action on them to the matching operation below and
// shows the state again afterwards; no widget is needed to use or test this class.
//
// The library is read from two places: a read-only seed file (schemes.ini, INI syntax: section
// "Schemes" key "NumSchemes", then sections "Scheme0", "Scheme1", ... with "Name", "Page",
// "Text", "Link" and "HLink") and the settings store's key "Software/Fotoloom/ColourSchemes",
// one subkey per scheme named by the scheme's name with the four colours as decimal texts. It
// is written back only to the settings store. The seed file wins over a stored scheme of the
// same name, so a seed scheme always comes back with the seed file's colours.
//
// The album's own scheme is passed to the operations that read or change it; the library never
// keeps a reference to it.
class TColourSchemeLibrary {
 public:
  // A library kept in store, seeded from the INI file at seedFilePath (an empty path, or a
  // file that does not exist or cannot be read, seeds nothing). Starts empty; call Load.
  TColourSchemeLibrary(std::shared_ptr<TSettingsStore> store, QString seedFilePath);

  // The user's settings store, seeded from the installed "schemes.ini" (FindDataFile).
  TColourSchemeLibrary();

  TColourSchemeLibrary(const TColourSchemeLibrary&) = delete;
  TColourSchemeLibrary& operator=(const TColourSchemeLibrary&) = delete;

  // --- The scheme list and its stores

  // Replaces the list by the seed file's schemes in file order, followed by the stored schemes
  // in the store's order, leaving out a stored scheme whose name equals (same case) the name of
  // one already listed. Absent seed file or stored key, missing sections, absent values and
  // values that are not integers (decimal with optional sign, or hexadecimal after "$" or
  // "0x") give defaults: "Untitled Scheme" for a seed scheme's name, white, black, blue and red
  // for the colours. A "NumSchemes" of zero or less gives no seed schemes. Never fails. The
  // drop-down entries are emptied; call Fill to show the new list.
  void Load();

  // Rewrites the stored key "ColourSchemes" from the list in one write: every scheme in list
  // order, a later scheme overwriting an earlier one whose name differs only in letter case
  // (the store does not tell them apart). A scheme whose name the store cannot hold as a key
  // name (empty, or containing "/") is left out of the store and stays in the list only.
  // Fails with the store's FotoloomError when the settings file cannot be written; the list
  // and the controls are unchanged and the store keeps the changes for its next write.
  void Store() const;

  // The scheme list in list order (not the order shown).
  const std::vector<std::unique_ptr<TColorScheme>>& Schemes() const { return Schemes_; }

  // --- What the colour page shows

  // The drop-down list of cmbSchemes in the order shown: alphabetically by name, ignoring
  // letter case (the user's locale collation), names that compare equal in list order.
  const std::vector<TSchemeEntry>& Entries() const { return Entries_; }

  // Position in Entries() of the selected entry, or -1 when none is selected.
  int SelectedEntry() const { return SelectedEntry_; }

  // The text of cmbSchemes.
  const QString& Text() const { return Text_; }

  // The colours of the four choosers: PageColor (colPage), TextColor (colText), LinkColor
  // (colLink) and HotLinkColor (colActiveLink). Its Name and BorderColor carry no meaning.
  const TColorScheme& Colours() const { return Colours_; }

  // --- Operations

  // Refills the drop-down entries from the list, first adding a scheme "Default" in the
  // default colours when the list is empty (it reaches the store with the next Store). Selects
  // the first entry whose name equals albumScheme's name ignoring letter case; the text becomes
  // the selected entry's name, or empty when none is selected. The choosers are not changed.
  void Fill(const TColorScheme& albumScheme);

  // What showing the colour page does: Fill, then the text becomes albumScheme's name and the
  // choosers its four colours.
  void ShowAlbumScheme(const TColorScheme& albumScheme);

  // The user chose the entry at position entry of Entries(): it becomes selected, the text its
  // name, the choosers its colours, and albumScheme a copy of it (name, colours and border
  // colour). The list is not changed. A position outside Entries() does nothing.
  void Pick(int entry, TColorScheme& albumScheme);

  // The user changed the text of cmbSchemes: albumScheme's name becomes that text. The
  // selection and the list are not changed.
  void Rename(const QString& text, TColorScheme& albumScheme);

  // The user changed one chooser: its colour, and the matching colour of albumScheme (the page
  // colour through SetPageColor, so the border colour follows). The list is not changed.
  void Recolour(TSchemeColour chooser, TColor colour, TColorScheme& albumScheme);

  // btnSaveScheme. When a scheme of the list is named exactly (same case) like the text, asks
  // "Are you sure you want to overwrite the colour scheme, 'NAME'?" and on Yes gives the first
  // such scheme the choosers' colours and stores the library; the entries are not refilled. On
  // No nothing changes. Otherwise appends a new scheme named by the text (whatever it is) in
  // the choosers' colours, stores the library, then fills the entries for albumScheme. Fails
  // as Store does; the list then keeps the change and the entries still show the list.
  void SaveScheme(const TColorScheme& albumScheme, TQuestions& questions);

  // btnDelete. When an entry is selected and its name equals the text ignoring letter case,
  // asks "Are you sure you want to delete the scheme 'NAME'?"; on No nothing changes, on Yes
  // the scheme leaves the list, the library is stored and the entries are filled for
  // albumScheme (bringing back "Default" when the list became empty). Then, unless the
  // answer was No, the text empties and the choosers show white, black, blue and red;
  // albumScheme keeps its name and colours. Fails as Store does, after the entries, text and
  // choosers have been updated.
  void DeleteScheme(const TColorScheme& albumScheme, TQuestions& questions);

 private:
  void ResetControls();

  std::shared_ptr<TSettingsStore> SettingsStore_;
  QString SeedFilePath_;
  std::vector<std::unique_ptr<TColorScheme>> Schemes_;
  std::vector<TSchemeEntry> Entries_;
  int SelectedEntry_ = -1;
  QString Text_;
  TColorScheme Colours_;
};
