#pragma once

#include <memory>

#include <QStringList>

class TSettingsStore;

// Settings shared by all albums: the stylesheet template and the advanced options, kept in the
// settings store under "Software/Fotoloom".
class TGlobalSettings {
 public:
  // Reads the user's settings store (TSettingsStore::User()).
  TGlobalSettings();
  // Reads the given store. Creates the product key (a store that cannot be written does not
  // stop this: the failure shows at Save). Without a "Stylesheet Template" key the template is
  // the built-in default; with one, it has "LineCount" lines (none when the count is missing or
  // not an integer), a missing line reading as empty. Each option is true when its value is an
  // integer other than 0, false when absent or not an integer. Never fails on store content.
  explicit TGlobalSettings(std::shared_ptr<TSettingsStore> store);

  QStringList StylesheetTemplate;
  bool LargePortraitResize = false;
  bool SuppressFilenameTitles = false;
  bool SequentialNamingConvention = false;
  bool AllowHTML = false;
  bool UpsizeSmallImages = false;

  // Writes "LineCount", the lines and the five options ("0" or "1") to the settings store, all
  // in one write; lines left from a longer template stay in the store unread. When the store
  // refuses the write, fails with "Failed to set data for 'NAME'" naming the first value not
  // written ("LineCount" unless an earlier refused write is still pending); the store keeps the
  // values in memory and writes them with its next successful write.
  void Save() const;
  // Replaces the template by the built-in default stylesheet; writes nothing. Fails with a
  // FotoloomError only when the stylesheet is missing from the build.
  void LoadDefaultStylesheet();
  void SetStylesheetTemplate(const QStringList& lines);

 private:
  std::shared_ptr<TSettingsStore> Store_;
};
