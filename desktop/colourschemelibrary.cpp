#include "colourschemelibrary.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include <QCollator>
#include <QCoreApplication>

#include "platform/datafiles.h"
#include "platform/fotoloomerror.h"
#include "platform/inifile.h"
#include "platform/questions.h"
#include "platform/settingsstore.h"

namespace {

const QString kSchemesKey = QStringLiteral("ColourSchemes");
const QString kSeedFileName = QStringLiteral("schemes.ini");
const QString kSeedName = QStringLiteral("Untitled Scheme");

// The value names of the four colours, the same in the seed file and the store.
const QString kPage = QStringLiteral("Page");
const QString kText = QStringLiteral("Text");
const QString kLink = QStringLiteral("Link");
const QString kHotLink = QStringLiteral("HLink");

// No seed file anyone writes comes near this; a larger "NumSchemes" can only be a slip, and
// believing it would fill memory and the drop-down list with billions of default schemes.
constexpr int kMaxSeedSchemes = 1000;

QString SeedSection(int index) {
  return QStringLiteral("Scheme%1").arg(index);
}

// The number of seed schemes to read: "NumSchemes", or for an implausible count only up to the
// last "SchemeN" section present, so a slip in the count still brings back every scheme.
int SeedCount(const TIniFile& seed) {
  const int count = seed.ReadInteger(QStringLiteral("Schemes"), QStringLiteral("NumSchemes"), 0);
  if (count <= kMaxSeedSchemes) return count;
  int present = 0;
  for (const QString& section : seed.Sections()) {
    if (!section.startsWith(QStringLiteral("Scheme"), Qt::CaseInsensitive)) continue;
    bool ok = false;
    const int index = section.mid(6).toInt(&ok, 10);
    // Only the spelling that SeedSection looks up names a scheme: decimal, no leading zeros.
    if (ok && index >= 0 && index < count &&
        SeedSection(index).compare(section, Qt::CaseInsensitive) == 0) {
      present = std::max(present, index + 1);
    }
  }
  return present;
}

std::optional<TIniFile> ReadSeedFile(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  try {
    return TIniFile::FromFile(path);
  } catch (const FotoloomError&) {
    // An absent or unreadable seed file only means a library without seed schemes.
    return std::nullopt;
  }
}

TColor StoredColour(const TSettingsKey& key, const QString& name, TColor fallback) {
  const std::optional<QString> text = key.ReadString(name);
  if (!text) return fallback;
  return TIniFile::ParseInteger(text->trimmed()).value_or(fallback);
}

// The store splits key paths at "/" and skips empty names, so such a name would land in
// another key (or in "ColourSchemes" itself) and come back as a different scheme.
bool StorableName(const QString& name) {
  return !name.isEmpty() && !name.contains(u'/');
}

}  // namespace

TColourSchemeLibrary::TColourSchemeLibrary(std::shared_ptr<TSettingsStore> store,
                                           QString seedFilePath)
    : SettingsStore_(std::move(store)), SeedFilePath_(std::move(seedFilePath)) {}

TColourSchemeLibrary::TColourSchemeLibrary()
    : TColourSchemeLibrary(TSettingsStore::User(), FindDataFile(kSeedFileName)) {}

void TColourSchemeLibrary::Load() {
  Entries_.clear();
  SelectedEntry_ = -1;
  Schemes_.clear();

  if (const std::optional<TIniFile> seed = ReadSeedFile(SeedFilePath_)) {
    const TColorScheme defaults;
    const int count = SeedCount(*seed);
    for (int i = 0; i < count; ++i) {
      const QString section = SeedSection(i);
      auto scheme = std::make_unique<TColorScheme>();
      scheme->Name = seed->ReadString(section, QStringLiteral("Name"), kSeedName);
      scheme->SetPageColor(seed->ReadInteger(section, kPage, defaults.PageColor()));
      scheme->TextColor = seed->ReadInteger(section, kText, defaults.TextColor);
      scheme->LinkColor = seed->ReadInteger(section, kLink, defaults.LinkColor);
      scheme->HotLinkColor = seed->ReadInteger(section, kHotLink, defaults.HotLinkColor);
      Schemes_.push_back(std::move(scheme));
    }
  }

  // A store that cannot be written still has what it read; the failure is reported when the
  // library is stored.
  const std::optional<TSettingsKey> product = OpenProductKeyForReading(*SettingsStore_);
  if (!product) return;
  const std::optional<TSettingsKey> stored = product->OpenKey(kSchemesKey, false);
  if (!stored) return;
  const TColorScheme defaults;
  for (const QString& name : stored->SubKeyNames()) {
    const bool listed = std::any_of(Schemes_.begin(), Schemes_.end(),
                                    [&](const auto& scheme) { return scheme->Name == name; });
    const std::optional<TSettingsKey> key = stored->OpenKey(name, false);
    if (listed || !key) continue;
    auto scheme = std::make_unique<TColorScheme>();
    scheme->Name = name;
    scheme->SetPageColor(StoredColour(*key, kPage, defaults.PageColor()));
    scheme->TextColor = StoredColour(*key, kText, defaults.TextColor);
    scheme->LinkColor = StoredColour(*key, kLink, defaults.LinkColor);
    scheme->HotLinkColor = StoredColour(*key, kHotLink, defaults.HotLinkColor);
    Schemes_.push_back(std::move(scheme));
  }
}

void TColourSchemeLibrary::Store() const {
  // One write for the whole rewrite: a failure half way must not leave the user with the
  // library deleted and only part of it written back.
  TSettingsStore::TUpdate update(*SettingsStore_);
  const TSettingsKey product = *OpenProductKey(*SettingsStore_, true);
  product.DeleteKey(kSchemesKey);
  const TSettingsKey stored = *product.OpenKey(kSchemesKey, true);
  for (const auto& scheme : Schemes_) {
    if (!StorableName(scheme->Name)) continue;
    const TSettingsKey key = *stored.OpenKey(scheme->Name, true);
    key.WriteInteger(kPage, scheme->PageColor());
    key.WriteInteger(kText, scheme->TextColor);
    key.WriteInteger(kLink, scheme->LinkColor);
    key.WriteInteger(kHotLink, scheme->HotLinkColor);
  }
  update.Commit();
}

void TColourSchemeLibrary::Fill(const TColorScheme& albumScheme) {
  if (Schemes_.empty()) Schemes_.push_back(std::make_unique<TColorScheme>());

  Entries_.clear();
  for (const auto& scheme : Schemes_) Entries_.push_back({scheme->Name, scheme.get()});
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(Entries_.begin(), Entries_.end(), [&](const auto& a, const auto& b) {
    return collator.compare(a.Name, b.Name) < 0;
  });

  SelectedEntry_ = -1;
  Text_.clear();
  for (std::size_t i = 0; i < Entries_.size(); ++i) {
    if (Entries_[i].Name.compare(albumScheme.Name, Qt::CaseInsensitive) == 0) {
      SelectedEntry_ = static_cast<int>(i);
      Text_ = Entries_[i].Name;
      break;
    }
  }
}

void TColourSchemeLibrary::ShowAlbumScheme(const TColorScheme& albumScheme) {
  Fill(albumScheme);
  Text_ = albumScheme.Name;
  Colours_.Assign(albumScheme);
}

void TColourSchemeLibrary::Pick(int entry, TColorScheme& albumScheme) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= Entries_.size()) return;
  const TColorScheme& scheme = *Entries_[static_cast<std::size_t>(entry)].Scheme;
  SelectedEntry_ = entry;
  Text_ = scheme.Name;
  Colours_.Assign(scheme);
  albumScheme.Assign(scheme);
}

void TColourSchemeLibrary::Rename(const QString& text, TColorScheme& albumScheme) {
  Text_ = text;
  albumScheme.Name = text;
}

void TColourSchemeLibrary::Recolour(TSchemeColour chooser, TColor colour,
                                    TColorScheme& albumScheme) {
  for (TColorScheme* scheme : {&Colours_, &albumScheme}) {
    switch (chooser) {
      case TSchemeColour::Page:
        scheme->SetPageColor(colour);
        break;
      case TSchemeColour::Text:
        scheme->TextColor = colour;
        break;
      case TSchemeColour::Link:
        scheme->LinkColor = colour;
        break;
      case TSchemeColour::ActiveLink:
        scheme->HotLinkColor = colour;
        break;
    }
  }
}

void TColourSchemeLibrary::SaveScheme(const TColorScheme& albumScheme, TQuestions& questions) {
  const auto same = std::find_if(Schemes_.begin(), Schemes_.end(),
                                 [&](const auto& scheme) { return scheme->Name == Text_; });
  if (same != Schemes_.end()) {
    TColorScheme& scheme = **same;
    if (!questions.AskYesNo(
            QCoreApplication::translate(
                "ColourSchemes", "Are you sure you want to overwrite the colour scheme, '%1'?")
                .arg(scheme.Name))) {
      return;
    }
    scheme.SetPageColor(Colours_.PageColor());
    scheme.TextColor = Colours_.TextColor;
    scheme.LinkColor = Colours_.LinkColor;
    scheme.HotLinkColor = Colours_.HotLinkColor;
    Store();
    return;
  }

  auto scheme = std::make_unique<TColorScheme>();
  scheme->Name = Text_;
  scheme->SetPageColor(Colours_.PageColor());
  scheme->TextColor = Colours_.TextColor;
  scheme->LinkColor = Colours_.LinkColor;
  scheme->HotLinkColor = Colours_.HotLinkColor;
  Schemes_.push_back(std::move(scheme));
  // The entries are refilled even when the store fails, so that they show the new scheme.
  std::exception_ptr failure;
  try {
    Store();
  } catch (const FotoloomError&) {
    failure = std::current_exception();
  }
  Fill(albumScheme);
  if (failure) std::rethrow_exception(failure);
}

void TColourSchemeLibrary::DeleteScheme(const TColorScheme& albumScheme, TQuestions& questions) {
  std::exception_ptr failure;
  if (SelectedEntry_ >= 0 && static_cast<std::size_t>(SelectedEntry_) < Entries_.size()) {
    const TColorScheme* selected = Entries_[static_cast<std::size_t>(SelectedEntry_)].Scheme;
    if (selected->Name.toLower() == Text_.toLower()) {
      if (!questions.AskYesNo(
              QCoreApplication::translate("ColourSchemes",
                                          "Are you sure you want to delete the scheme '%1'?")
                  .arg(selected->Name))) {
        return;
      }
      std::erase_if(Schemes_, [&](const auto& scheme) { return scheme.get() == selected; });
      // The entries still point at the released scheme until they are refilled, so the
      // refill happens whatever the store does.
      try {
        Store();
      } catch (const FotoloomError&) {
        failure = std::current_exception();
      }
      Fill(albumScheme);
    }
  }
  ResetControls();
  if (failure) std::rethrow_exception(failure);
}

void TColourSchemeLibrary::ResetControls() {
  Text_.clear();
  Colours_ = TColorScheme();
}
