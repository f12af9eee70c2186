/*
 * Tests the colour scheme library against a real settings store and a seed INI file, both kept in
 * a temporary folder. Each test builds a TPlace, may write a seed file and scheme keys, and loads
 * a library over them. It then drives the library the way a dialog would: ShowAlbumScheme or Fill,
 * then Pick, Rename, Recolour, SaveScheme, DeleteScheme and Store, with TScriptedQuestions
 * answering the confirmations. Results are compared as TSchemeValues lists taken from the
 * library's schemes, its sorted entries, the album's scheme and what a second store reads back
 * from disk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include "album/colorscheme.h"
#include "desktop/colourschemelibrary.h"
#include "platform/fotoloomerror.h"
#include "platform/questions.h"
#include "platform/settingsstore.h"
#include "testsupport.h"

namespace {

// Every scheme sits under this store path as a sub-key named after the scheme, holding Page, Text,
// Link and HLink values; WriteStored and OnDisk both work under it.
const QString kSchemesKey = QStringLiteral("Software/Fotoloom/ColourSchemes");

// A scheme as the library and the store hold it: name and the four colours.
struct TSchemeValues {
  QString Name;
  // These four defaults are the colours of a scheme given no values; kDefault, the untitled rows
  // and row T of the load test rely on them.
  TColor Page = 0xFFFFFF;
  TColor Text = 0x000000;
  TColor Link = 0xFF0000;
  TColor HotLink = 0x0000FF;

  // The defaulted comparison covers the name and all four colours, so every expectation on these
  // values checks each field.
  bool operator==(const TSchemeValues&) const = default;
};

// gtest picks this up to print a TSchemeValues when an expectation fails; colours are printed in
// hexadecimal, and the stream is set back to decimal afterwards.
void PrintTo(const TSchemeValues& s, std::ostream* os) {
  *os << '{' << s.Name.toStdString() << std::hex << " page " << s.Page << " text " << s.Text
      << " link " << s.Link << " hlink " << s.HotLink << std::dec << '}';
}

using TSchemeList = std::vector<TSchemeValues>;

// Takes the page colour through its accessor and the other three as fields; the border colour is
// left out and is checked separately where a test needs it.
TSchemeValues ValuesOf(const TColorScheme& scheme) {
  return {scheme.Name, scheme.PageColor(), scheme.TextColor, scheme.LinkColor, scheme.HotLinkColor};
}

// A scheme key written straight into the store; a null text leaves that value out.
struct TStoredScheme {
  QString Name;
  QString Page, Text, Link, HotLink;
};

// Colours go in as decimal text, the same form Store writes, as the Default test shows with
// "16777215" for a white page.
TStoredScheme Stored(const TSchemeValues& s) {
  return {s.Name, QString::number(s.Page), QString::number(s.Text), QString::number(s.Link),
          QString::number(s.HotLink)};
}

const TSchemeValues kOcean{QStringLiteral("Ocean"), 0xF8F3EA, 0x3F3012, 0x8E5C0B, 0x0F3D9C};
const TSchemeValues kForest{QStringLiteral("Forest"), 0xF1F5EE, 0x1E2B1C, 0x2E6A2D, 0x084B8A};
const TSchemeValues kDefault{QStringLiteral("Default")};
// The decimal values here are those of kOcean and kForest, so loading this file alone yields
// exactly those two schemes, in this order.
const QByteArray kSeedFile =
    "[Schemes]\r\nNumSchemes=2\r\n"
    "[Scheme0]\r\nName=Ocean\r\nPage=16315370\r\nText=4141074\r\nLink=9329675\r\n"
    "HLink=998812\r\n"
    "[Scheme1]\r\nName=Forest\r\nPage=15857134\r\nText=1977116\r\nLink=3041837\r\n"
    "HLink=543626\r\n";

class TScriptedQuestions : public TQuestions {
 public:
  // Records each confirmation it is asked and returns the scripted Answer, which is Yes unless a
  // row sets it; a confirmation shown with any other icon fails the running test.
  bool AskYesNo(const QString& question, TMessageIcon icon) override {
    Questions << question;
    EXPECT_EQ(icon, TMessageIcon::Question);
    return Answer;
  }
  void Inform(const QString& message, TMessageIcon) override { Messages << message; }

  bool Answer = true;
  QStringList Questions;
  QStringList Messages;
};

// A settings store and a seed file of their own in a temporary folder, the library over them,
// the album's scheme and the user's answers.
class TPlace {
 public:
  // Declared first because the two paths and the store below are initialised from it in
  // declaration order; moving it down would read a folder not yet constructed.
  QTemporaryDir Dir;
  // The store sits one folder down, so the unwritable-store test can put a plain file where that
  // folder belongs.
  QString StorePath = Dir.filePath(QStringLiteral("Fotoloom/settings.ini"));
  QString SeedPath = Dir.filePath(QStringLiteral("schemes.ini"));
  std::shared_ptr<TSettingsStore> SettingsStore = TSettingsStore::Open(StorePath);
  TScriptedQuestions Questions;
  TColorScheme Album;

  void WriteSeed(const QByteArray& text) const { WriteBytes(SeedPath, text); }

  // Writes scheme keys straight into the store, in the given order.
  void WriteStored(const std::vector<TStoredScheme>& schemes) const {
    // Passing true creates the key when absent; the dereference takes for granted that opening
    // succeeds.
    const TSettingsKey key = *SettingsStore->OpenKey(kSchemesKey, true);
    for (const TStoredScheme& s : schemes) {
      const TSettingsKey scheme = *key.OpenKey(s.Name, true);
      const std::pair<const char*, QString> values[] = {
          {"Page", s.Page}, {"Text", s.Text}, {"Link", s.Link}, {"HLink", s.HotLink}};
      for (const auto& [name, text] : values) {
        // A null text writes no value, so the library has to fall back to the default colour, as
        // row T of the load test expects.
        if (!text.isNull()) scheme.WriteString(QString::fromLatin1(name), text);
      }
    }
  }

  // A library over this place's store and seed file, loaded.
  std::unique_ptr<TColourSchemeLibrary> Loaded() const {
    // Every test gets its library from here, so Load always runs before any other library call.
    auto library = std::make_unique<TColourSchemeLibrary>(SettingsStore, SeedPath);
    library->Load();
    return library;
  }

  // What the settings file on disk holds under "ColourSchemes", read by a store of its own;
  // nothing when the key is absent.
  std::optional<TSchemeList> OnDisk() const {
    // A second store opened on the same file sees only what reached disk, not what the place's own
    // store holds in memory; opening with false creates nothing, so an untouched store gives
    // nullopt.
    const auto key = TSettingsStore::Open(StorePath)->OpenKey(kSchemesKey, false);
    if (!key) return std::nullopt;
    TSchemeList schemes;
    // Sub-keys come back in creation order, which the sort test asserts, so this list compares in
    // the order schemes were written.
    for (const QString& name : key->SubKeyNames()) {
      const TSettingsKey scheme = *key->OpenKey(name, false);
      // Each stored scheme must hold exactly these four values and nothing else.
      EXPECT_EQ(scheme.ValueNames(), (QStringList{QStringLiteral("Page"), QStringLiteral("Text"),
                                                  QStringLiteral("Link"), QStringLiteral("HLink")}))
          << name.toStdString();
      // -1 as the fallback makes a missing or unreadable value show up as a mismatch instead of as
      // a plausible colour.
      schemes.push_back({name, scheme.ReadInteger(QStringLiteral("Page"), -1),
                         scheme.ReadInteger(QStringLiteral("Text"), -1),
                         scheme.ReadInteger(QStringLiteral("Link"), -1),
                         scheme.ReadInteger(QStringLiteral("HLink"), -1)});
    }
    return schemes;
  }
};

// Schemes() is the library's list in load and save order, unlike Entries(), which is the sorted
// display.
TSchemeList ListOf(const TColourSchemeLibrary& library) {
  TSchemeList schemes;
  for (const auto& scheme : library.Schemes()) schemes.push_back(ValuesOf(*scheme));
  return schemes;
}

QStringList EntryNames(const TColourSchemeLibrary& library) {
  QStringList names;
  for (const TSchemeEntry& entry : library.Entries()) {
    // Checked on every call, so any test that looks at the entries also checks that each entry
    // stays tied to its scheme.
    EXPECT_EQ(entry.Name, entry.Scheme->Name) << "an entry shows the name of its own scheme";
    names << entry.Name;
  }
  return names;
}

// indexOf gives -1 for a name without an entry.
int EntryOf(const TColourSchemeLibrary& library, const QString& name) {
  const QStringList names = EntryNames(library);
  return static_cast<int>(names.indexOf(name));
}

}  // namespace

TEST(AColourSchemeLibrary, loadsTheSeedFileThenTheStoredSchemesTheSeedWinning) {
  struct Row {
    const char* Name;
    std::optional<QByteArray> Seed;
    std::vector<TStoredScheme> Stored;
    TSchemeList Expected;
  };
  const TSchemeValues zed{QStringLiteral("Zed"), 0x101010, 0xEEEEEE, 0x00FFFF, 0xFFFF00};
  const TSchemeValues alpha{QStringLiteral("Alpha"), 1, 2, 3, 4};
  const TSchemeValues untitled{QStringLiteral("Untitled Scheme")};
  // The rows fix these readings: a missing Name gives "Untitled Scheme"; a missing or unreadable
  // colour takes its default, so HLink=red and "12 blue" both give 0xFF; "$" and "0x" read as
  // hexadecimal and a leading sign is accepted; a NumSchemes of zero, negative or non-numeric
  // loads nothing even when sections exist. In the last row the sections are 0 and 2: index 1
  // becomes an untitled scheme, and reading stops after index 2, so "Scheme0100" is not taken as
  // index 100.
  const Row rows[] = {
      {"seed schemes in file order, then stored ones in store order",
       kSeedFile,
       {Stored(zed), Stored(alpha)},
       {kOcean, kForest, zed, alpha}},
      {"a stored scheme named exactly like a seed scheme is left out",
       kSeedFile,
       {Stored({QStringLiteral("Ocean"), 1, 2, 3, 4})},
       {kOcean, kForest}},
      {"a stored name differing from a seed name in case only is a scheme of its own",
       kSeedFile,
       {Stored({QStringLiteral("ocean"), 1, 2, 3, 4})},
       {kOcean, kForest, {QStringLiteral("ocean"), 1, 2, 3, 4}}},
      {"neither seed file nor stored key", std::nullopt, {}, {}},
      {"stored schemes alone", std::nullopt, {Stored(zed)}, {zed}},
      {"NumSchemes 2 with only the section of index 0",
       "[Schemes]\nNumSchemes=2\n[Scheme0]\nName=Only\nPage=0\n",
       {},
       {{QStringLiteral("Only"), 0}, untitled}},
      {"NumSchemes 0", "[Schemes]\nNumSchemes=0\n[Scheme0]\nName=A\n", {}, {}},
      {"NumSchemes negative", "[Schemes]\nNumSchemes=-3\n[Scheme0]\nName=A\n", {}, {}},
      {"NumSchemes not a number", "[Schemes]\nNumSchemes=two\n[Scheme0]\nName=A\n", {}, {}},
      {"section and key names in any case",
       "[SCHEMES]\nnumschemes=1\n[scheme0]\nNAME=A\npage=0\n",
       {},
       {{QStringLiteral("A"), 0}}},
      {"seed values in hexadecimal, signed, unreadable or absent",
       "[Schemes]\nNumSchemes=1\n[Scheme0]\nPage=$00FF00\nText=0x0000ff\nLink=+12\nHLink=red\n",
       {},
       {{QStringLiteral("Untitled Scheme"), 0x00FF00, 0xFF, 12, 0xFF}}},
      {"stored values in hexadecimal, signed, unreadable or absent",
       std::nullopt,
       {{QStringLiteral("S"), QStringLiteral("$00ff00"), QStringLiteral("0xFF"),
         QStringLiteral("-0"), QStringLiteral("12 blue")},
        {QStringLiteral("T"), QString(), QString(), QString(), QString()}},
       {{QStringLiteral("S"), 0x00FF00, 0xFF, 0, 0xFF}, {QStringLiteral("T")}}},
      {"an absurd NumSchemes reads up to the last section present",
       "[Schemes]\nNumSchemes=2147483647\n[Scheme0]\nName=A\n[Scheme2]\nName=C\n"
       "[Scheme0100]\nName=Z\n",
       {},
       {{QStringLiteral("A")}, untitled, {QStringLiteral("C")}}},
  };
  // Each row gets a fresh place, so rows share neither files nor store.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TPlace place;
    if (row.Seed) place.WriteSeed(*row.Seed);
    if (!row.Stored.empty()) place.WriteStored(row.Stored);
    const auto library = place.Loaded();
    EXPECT_EQ(ListOf(*library), row.Expected);
    // Loading must leave each scheme's border equal to the one SetPageColor derives from the same
    // page colour.
    for (const auto& scheme : library->Schemes()) {
      TColorScheme derived;
      derived.SetPageColor(scheme->PageColor());
      EXPECT_EQ(scheme->BorderColor(), derived.BorderColor()) << scheme->Name.toStdString();
    }
  }
}

TEST(AColourSchemeLibrary, sortsTheEntriesWhateverTheStoreOrderAndSelectsIgnoringCase) {
  TPlace place;
  place.WriteSeed(kSeedFile);
  // Five keys in an unsorted order; "ocean" differs from the seed's "Ocean" in case only, so the
  // library holds seven schemes: Ocean and Forest, then these five in store order.
  place.WriteStored({Stored({QStringLiteral("zebra")}), Stored({QStringLiteral("Mango")}),
                     Stored({QStringLiteral("apple")}), Stored({QStringLiteral("ocean")}),
                     Stored({QStringLiteral("Banana")})});
  const auto library = place.Loaded();
  ASSERT_EQ(place.SettingsStore->OpenKey(kSchemesKey, false)->SubKeyNames(),
            (QStringList{QStringLiteral("zebra"), QStringLiteral("Mango"), QStringLiteral("apple"),
                         QStringLiteral("ocean"), QStringLiteral("Banana")}))
      << "the store lists its keys in creation order";

  struct Row {
    const char* Name;
    QString AlbumScheme;
    int Selected;
  };
  // Positions are into the sorted entries: Mango is 3, and "OCEAN" matches both Ocean at 4 and
  // ocean at 5, the seed's one being listed first.
  const Row rows[] = {
      {"the name as listed", QStringLiteral("Mango"), 3},
      {"the name in other letter case", QStringLiteral("MANGO"), 3},
      {"two entries match: the first shown", QStringLiteral("OCEAN"), 4},
      {"no entry matches", QStringLiteral("Nothing"), -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    place.Album.Name = row.AlbumScheme;
    // Fill runs on the same library once per row, and the entries must come out identical each
    // time.
    library->Fill(place.Album);
    // Alphabetical, letter case ignored: a plain code comparison would put "Banana" first.
    EXPECT_EQ(EntryNames(*library), (QStringList{QStringLiteral("apple"), QStringLiteral("Banana"),
                                                 QStringLiteral("Forest"), QStringLiteral("Mango"),
                                                 QStringLiteral("Ocean"), QStringLiteral("ocean"),
                                                 QStringLiteral("zebra")}));
    EXPECT_EQ(library->SelectedEntry(), row.Selected);
    // The name box shows the selected entry's name, or stays empty when nothing matches.
    EXPECT_EQ(library->Text(), row.Selected < 0 ? QString() : EntryNames(*library)[row.Selected]);
  }
  // Schemes()[2] is the first stored key, so the list still holds seed schemes first and then the
  // store order.
  EXPECT_EQ(library->Schemes().size(), 7u) << "filling a non-empty list adds nothing";
  EXPECT_EQ(library->Schemes()[2]->Name, QStringLiteral("zebra")) << "the list keeps its order";
}

TEST(AColourSchemeLibrary, showsAndStoresDefaultWhenNothingIsFound) {
  TPlace place;
  const auto library = place.Loaded();
  // With neither a seed file nor a stored key, nothing loads.
  EXPECT_TRUE(library->Schemes().empty());
  EXPECT_EQ(place.OnDisk(), std::nullopt) << "loading creates no scheme key";

  // Shown on an empty list, the library adds a Default scheme in the default colours, selects it
  // and shows its name and colours.
  library->ShowAlbumScheme(place.Album);
  EXPECT_EQ(ListOf(*library), TSchemeList{kDefault});
  EXPECT_EQ(EntryNames(*library), QStringList{QStringLiteral("Default")});
  EXPECT_EQ(library->SelectedEntry(), 0);
  EXPECT_EQ(library->Text(), QStringLiteral("Default"));
  EXPECT_EQ(ValuesOf(library->Colours()), kDefault);
  EXPECT_EQ(place.OnDisk(), std::nullopt) << "Default reaches the store with the next Store";

  // Store writes the whole list, so Default now reaches disk; 16777215 is 0xFFFFFF and 16711680 is
  // 0xFF0000, written as decimal text.
  library->Store();
  EXPECT_EQ(place.OnDisk(), TSchemeList{kDefault});
  const auto key = TSettingsStore::Open(place.StorePath)
                       ->OpenKey(kSchemesKey + QStringLiteral("/Default"), false);
  EXPECT_EQ(key->ReadString(QStringLiteral("Page")), QStringLiteral("16777215"));
  EXPECT_EQ(key->ReadString(QStringLiteral("Link")), QStringLiteral("16711680"));
}

TEST(AColourSchemeLibrary, showsTheAlbumSchemeAndChangesOnlyItThroughPickRenameAndRecolour) {
  TPlace place;
  place.WriteSeed(kSeedFile);
  const auto library = place.Loaded();
  // The album's name differs in case and its page colour is its own: the selection follows the
  // name ignoring case, while the name box and the colour controls show the album as it is.
  place.Album.Name = QStringLiteral("forest");
  place.Album.SetPageColor(0x123456);
  library->ShowAlbumScheme(place.Album);
  EXPECT_EQ(library->SelectedEntry(), EntryOf(*library, QStringLiteral("Forest")));
  EXPECT_EQ(library->Text(), QStringLiteral("forest")) << "the album's name, as it is written";
  EXPECT_EQ(ValuesOf(library->Colours()).Page, 0x123456) << "the album's colours, not Forest's";

  const int ocean = EntryOf(*library, QStringLiteral("Ocean"));
  // Pick copies the picked scheme into the album, border included, selects it and shows its name
  // and colours.
  library->Pick(ocean, place.Album);
  EXPECT_EQ(ValuesOf(place.Album), kOcean);
  EXPECT_EQ(place.Album.BorderColor(), library->Schemes()[0]->BorderColor());
  EXPECT_EQ(library->SelectedEntry(), ocean);
  EXPECT_EQ(library->Text(), QStringLiteral("Ocean"));
  EXPECT_EQ(ValuesOf(library->Colours()), kOcean);

  // Both positions lie outside the two entries.
  library->Pick(99, place.Album);
  library->Pick(-1, place.Album);
  EXPECT_EQ(library->SelectedEntry(), ocean) << "a position outside the entries does nothing";

  // Rename changes only the album's name and the name box; the selection stays on Ocean.
  library->Rename(QStringLiteral("Sea"), place.Album);
  EXPECT_EQ(place.Album.Name, QStringLiteral("Sea"));
  EXPECT_EQ(library->Text(), QStringLiteral("Sea"));
  EXPECT_EQ(library->SelectedEntry(), ocean);

  struct Row {
    const char* Name;
    TSchemeColour Chooser;
    TSchemeValues Expected;
  };
  // Colours 0, 1, 2 and 3 go in turn, each row keeping the changes of the rows before it; only the
  // page change moves the border, to 0x282828 for a page of 0, and the later rows leave it there.
  const Row rows[] = {
      {"page colour, the border following",
       TSchemeColour::Page,
       {QStringLiteral("Sea"), 0, kOcean.Text, kOcean.Link, kOcean.HotLink}},
      {"text colour",
       TSchemeColour::Text,
       {QStringLiteral("Sea"), 0, 0x000001, kOcean.Link, kOcean.HotLink}},
      {"link colour",
       TSchemeColour::Link,
       {QStringLiteral("Sea"), 0, 0x000001, 0x000002, kOcean.HotLink}},
      {"hover link colour",
       TSchemeColour::ActiveLink,
       {QStringLiteral("Sea"), 0, 0x000001, 0x000002, 0x000003}},
  };
  TColor colour = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    library->Recolour(row.Chooser, colour++, place.Album);
    EXPECT_EQ(ValuesOf(place.Album), row.Expected);
    TSchemeValues choosers = ValuesOf(library->Colours());
    // Only the four colours of the controls are compared here, not their name.
    choosers.Name = row.Expected.Name;
    EXPECT_EQ(choosers, row.Expected);
    EXPECT_EQ(place.Album.BorderColor(), 0x282828);
  }
  // Recolour, Rename and Pick work on the album and the controls alone.
  EXPECT_EQ(ListOf(*library), (TSchemeList{kOcean, kForest})) << "the list is never changed";
  EXPECT_EQ(place.OnDisk(), std::nullopt) << "nor is the store";
}

TEST(AColourSchemeLibrary, savesUnderTheTextComparingNamesExactly) {
  const TSchemeValues dusk{QStringLiteral("Dusk"), 0x202020, 0xDDDDDD, 0x88CCFF, 0x44AAFF};
  const auto withName = [](TSchemeValues values, const char* name) {
    values.Name = QString::fromUtf8(name);
    return values;
  };
  struct Row {
    const char* Name;
    const char* Text;
    bool Answer;
    QStringList Questions;
    TSchemeList List;
    std::optional<TSchemeList> Disk;
    const char* Shown;  // the text of the name box afterwards
  };
  // Each row starts from the seed list, renames the default album and gives it Dusk's colours
  // before saving. A name matching an existing one exactly asks before overwriting that scheme in
  // place; any other name, even the empty one or one differing in case, is appended without a
  // question. The empty name is listed but never reaches disk, and on No nothing is written at
  // all, so the key stays absent.
  const Row rows[] = {
      {"a new name is added and stored",
       "Dusk",
       true,
       {},
       TSchemeList{kOcean, kForest, dusk},
       TSchemeList{kOcean, kForest, dusk},
       "Dusk"},
      {"the empty text is a new name as well",
       "",
       true,
       {},
       TSchemeList{kOcean, kForest, withName(dusk, "")},
       TSchemeList{kOcean, kForest},
       ""},
      {"the same name answered Yes overwrites it",
       "Ocean",
       true,
       {QStringLiteral("Are you sure you want to overwrite the colour scheme, 'Ocean'?")},
       TSchemeList{withName(dusk, "Ocean"), kForest},
       TSchemeList{withName(dusk, "Ocean"), kForest},
       "Ocean"},
      {"the same name answered No changes nothing",
       "Ocean",
       false,
       {QStringLiteral("Are you sure you want to overwrite the colour scheme, 'Ocean'?")},
       TSchemeList{kOcean, kForest},
       std::nullopt,
       "Ocean"},
      // The store keeps one key for both: the first name's spelling, the later one's colours.
      // The refilled box selects the first entry matching the album's name ignoring case.
      {"a name differing in case only is added",
       "ocean",
       true,
       {},
       TSchemeList{kOcean, kForest, withName(dusk, "ocean")},
       TSchemeList{withName(dusk, "Ocean"), kForest},
       "Ocean"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TPlace place;
    place.WriteSeed(kSeedFile);
    const auto library = place.Loaded();
    library->ShowAlbumScheme(place.Album);
    library->Rename(QString::fromUtf8(row.Text), place.Album);
    library->Recolour(TSchemeColour::Page, dusk.Page, place.Album);
    library->Recolour(TSchemeColour::Text, dusk.Text, place.Album);
    library->Recolour(TSchemeColour::Link, dusk.Link, place.Album);
    library->Recolour(TSchemeColour::ActiveLink, dusk.HotLink, place.Album);
    place.Questions.Answer = row.Answer;

    library->SaveScheme(place.Album, place.Questions);
    EXPECT_EQ(place.Questions.Questions, row.Questions);
    EXPECT_EQ(ListOf(*library), row.List);
    EXPECT_EQ(place.OnDisk(), row.Disk);
    const QStringList names = EntryNames(*library);
    // A new name adds a third entry, while the two rows that asked keep the two seed entries.
    EXPECT_EQ(names.size(), static_cast<qsizetype>(row.Questions.isEmpty() ? 3 : 2))
        << "a new scheme is shown at once";
    EXPECT_EQ(library->Text(), QString::fromUtf8(row.Shown));
    // Schemes()[0] is Ocean, overwritten with Dusk's colours only in the Yes row; its border must
    // follow whichever page it now has, 0x484848 for Dusk's and 0xD0CBC2 for Ocean's.
    const TColor border = library->Schemes()[0]->BorderColor();
    EXPECT_EQ(border, row.List[0].Page == dusk.Page ? 0x484848 : 0xD0CBC2);
  }
}

TEST(AColourSchemeLibrary, bringsBackTheSeedColoursAfterASeedSchemeWasOverwritten) {
  TPlace place;
  place.WriteSeed(kSeedFile);
  const auto library = place.Loaded();
  library->ShowAlbumScheme(place.Album);
  library->Pick(EntryOf(*library, QStringLiteral("Ocean")), place.Album);
  library->Recolour(TSchemeColour::Text, 0x0000FF, place.Album);
  // Ocean exists, so SaveScheme asks, and the default Yes overwrites the stored Ocean with a new
  // text colour.
  library->SaveScheme(place.Album, place.Questions);
  ASSERT_EQ(place.Questions.Questions.size(), 1);
  ASSERT_EQ(place.OnDisk()->at(0).Text, 0x0000FF);

  // A fresh load still gives the seed's Ocean, because a stored key named exactly like a seed
  // scheme is left out.
  EXPECT_EQ(ListOf(*place.Loaded()), (TSchemeList{kOcean, kForest}));
}

TEST(AColourSchemeLibrary, deletesTheSelectedSchemeWhenTheTextNamesItIgnoringCase) {
  struct Row {
    const char* Name;
    const char* Pick;  // entry picked before typing, or nullptr
    const char* Text;  // typed after picking
    bool Answer;
    QStringList Questions;
    TSchemeList List;
    std::optional<TSchemeList> Disk;
    bool ControlsReset;
  };
  const QString question = QStringLiteral("Are you sure you want to delete the scheme 'Ocean'?");
  // Delete goes ahead only when the typed text names the selected entry ignoring case, and then it
  // asks first, quoting the entry's own spelling. When it deletes, or finds nothing to delete, the
  // name box is emptied and the colour controls go back to the default colours; on No both stay as
  // they were. Only the Yes row touches the store.
  const Row rows[] = {
      {"named alike ignoring case, answered Yes",
       "Ocean",
       "OCEAN",
       true,
       {question},
       TSchemeList{kForest},
       TSchemeList{kForest},
       true},
      {"answered No",
       "Ocean",
       "ocean",
       false,
       {question},
       TSchemeList{kOcean, kForest},
       std::nullopt,
       false},
      {"the text names another scheme",
       "Ocean",
       "Forest",
       true,
       {},
       TSchemeList{kOcean, kForest},
       std::nullopt,
       true},
      {"no entry selected",
       nullptr,
       "Ocean",
       true,
       {},
       TSchemeList{kOcean, kForest},
       std::nullopt,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TPlace place;
    place.WriteSeed(kSeedFile);
    const auto library = place.Loaded();
    // "Nothing" matches no entry, so ShowAlbumScheme selects none, and the row that picks nothing
    // has no selection to delete.
    place.Album.Name = QStringLiteral("Nothing");
    library->ShowAlbumScheme(place.Album);
    if (row.Pick) library->Pick(EntryOf(*library, QString::fromUtf8(row.Pick)), place.Album);
    library->Rename(QString::fromUtf8(row.Text), place.Album);
    // Snapshots taken after typing, to compare against once DeleteScheme returns.
    const TSchemeValues album = ValuesOf(place.Album);
    const TSchemeValues choosers = ValuesOf(library->Colours());
    place.Questions.Answer = row.Answer;

    library->DeleteScheme(place.Album, place.Questions);
    EXPECT_EQ(place.Questions.Questions, row.Questions);
    EXPECT_EQ(ListOf(*library), row.List);
    // A deletion rewrites the store from the remaining list, so Forest alone is left on disk.
    EXPECT_EQ(place.OnDisk(), row.Disk);
    EXPECT_EQ(EntryNames(*library).size(), static_cast<qsizetype>(row.List.size()));
    EXPECT_EQ(ValuesOf(place.Album), album) << "the album keeps its scheme";
    if (row.ControlsReset) {
      EXPECT_EQ(library->Text(), QString());
      TSchemeValues reset = ValuesOf(library->Colours());
      reset.Name = kDefault.Name;
      EXPECT_EQ(reset, kDefault) << "white, black, blue and red";
    } else {
      EXPECT_EQ(library->Text(), QString::fromUtf8(row.Text));
      EXPECT_EQ(ValuesOf(library->Colours()), choosers);
    }
  }
}

TEST(AColourSchemeLibrary, bringsBackDefaultWhenTheLastSchemeIsDeleted) {
  TPlace place;
  // One stored scheme with a page of 0 and no seed file.
  place.WriteStored({Stored({QStringLiteral("Only"), 0})});
  const auto library = place.Loaded();
  place.Album.Name = QStringLiteral("only");
  // "only" selects Only ignoring case, and the name box, showing "only", names it too, so
  // DeleteScheme asks with the entry's spelling.
  library->ShowAlbumScheme(place.Album);
  library->DeleteScheme(place.Album, place.Questions);

  EXPECT_EQ(place.Questions.Questions,
            QStringList{QStringLiteral("Are you sure you want to delete the scheme 'Only'?")});
  // The key is left present but empty, so OnDisk gives an empty list rather than nullopt.
  EXPECT_EQ(place.OnDisk(), TSchemeList{}) << "the key is left empty";
  // Deleting the last scheme puts Default back in the list and the entries, unselected; the
  // following Store writes it.
  EXPECT_EQ(ListOf(*library), TSchemeList{kDefault});
  EXPECT_EQ(EntryNames(*library), QStringList{QStringLiteral("Default")});
  EXPECT_EQ(library->SelectedEntry(), -1);
  library->Store();
  EXPECT_EQ(place.OnDisk(), TSchemeList{kDefault});
}

TEST(AColourSchemeLibrary, storesTheWholeListSoThatNamesComeBackAsWritten) {
  TPlace place;
  place.WriteStored({Stored({QStringLiteral("Stale")})});
  const auto library = place.Loaded();
  library->ShowAlbumScheme(place.Album);
  // Deleting Stale, the only scheme, leaves Default alone in the list.
  library->Pick(EntryOf(*library, QStringLiteral("Stale")), place.Album);
  library->DeleteScheme(place.Album, place.Questions);

  // Names the store can hold come back unchanged, whatever characters they use; an empty name
  // or one with "/" cannot be a key name and stays in this session's list only.
  const QStringList kept{QStringLiteral("back\\slash"), QStringLiteral(" spaced "),
                         QStringLiteral("Ünïcode ☀"),   QStringLiteral("[brackets]"),
                         QStringLiteral("#hash"),       QStringLiteral("; semicolon"),
                         QStringLiteral("quote\"d"),    QStringLiteral("tab\there")};
  const QStringList dropped{QString(), QStringLiteral("Red/Blue"), QStringLiteral("/")};
  TColor colour = 1;
  // Each name gets the next page colour, starting at 1, and is new, so it is saved without a
  // question and appended.
  for (const QString& name : kept + dropped) {
    library->Rename(name, place.Album);
    library->Recolour(TSchemeColour::Page, colour++, place.Album);
    library->SaveScheme(place.Album, place.Questions);
  }
  // All eleven saves are listed after Default, whether or not the store could take them.
  EXPECT_EQ(library->Schemes().size(), 1u + kept.size() + dropped.size());

  // Disk holds Default, then the kept names with pages 1 to 8 and default colours otherwise; the
  // dropped names, with pages 9 to 11, never reach disk, and Stale's key is gone.
  TSchemeList expected{kDefault};
  colour = 1;
  for (const QString& name : kept) expected.push_back({name, colour++});
  EXPECT_EQ(place.OnDisk(), expected) << "Stale is gone";
  // A fresh load reads back the same names and colours in the same order.
  EXPECT_EQ(ListOf(*place.Loaded()), expected);
}

TEST(AColourSchemeLibrary, keepsItsEntriesUsableWhenTheStoreCannotBeWritten) {
  TPlace place;
  place.WriteSeed(kSeedFile);
  // A plain file where the store's folder should be makes every write fail.
  WriteBytes(place.Dir.filePath(QStringLiteral("Fotoloom")), "a file where the folder belongs");
  const auto library = place.Loaded();
  EXPECT_EQ(ListOf(*library), (TSchemeList{kOcean, kForest})) << "loading never fails";
  library->ShowAlbumScheme(place.Album);

  library->Rename(QStringLiteral("Dusk"), place.Album);
  // Saving throws with the store's message, yet the new scheme has already been added to the list
  // and the entries.
  EXPECT_EQ(ErrorMessageOf([&] { library->SaveScheme(place.Album, place.Questions); }),
            QStringLiteral("Failed to set data for 'Page'"))
      << "saving into a store that cannot be written must fail";
  EXPECT_EQ(EntryNames(*library).size(), 3) << "the new scheme is listed all the same";

  library->Pick(EntryOf(*library, QStringLiteral("Ocean")), place.Album);
  // Pick showed "Ocean" in the name box, so this delete asks and is answered Yes; it throws, but
  // Ocean is already gone from the entries and the name box is cleared.
  EXPECT_THROW(library->DeleteScheme(place.Album, place.Questions), FotoloomError);
  EXPECT_EQ(EntryNames(*library), (QStringList{QStringLiteral("Dusk"), QStringLiteral("Forest")}));
  EXPECT_EQ(library->Text(), QString());
  // The remaining entries still work: position 0 is Dusk, and picking it gives the album that
  // name.
  library->Pick(0, place.Album);
  EXPECT_EQ(place.Album.Name, QStringLiteral("Dusk"));
}
