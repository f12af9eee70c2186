#pragma once

#include <QStringList>

// Settings shared by all albums: the stylesheet template and the advanced options.
class TGlobalSettings {
 public:
  // Reads the settings store (creating the product key when it does not exist).
  TGlobalSettings();

  QStringList StylesheetTemplate;
  bool LargePortraitResize = false;
  bool SuppressFilenameTitles = false;
  bool SequentialNamingConvention = false;
  bool AllowHTML = false;
  bool UpsizeSmallImages = false;

  // Writes the template and the five options to the settings store; fails with
  // "Failed to set data for '%s'" when the store refuses a write.
  void Save() const;
  // Replaces the template by the built-in default stylesheet; writes nothing.
  void LoadDefaultStylesheet();
  void SetStylesheetTemplate(const QStringList& lines);
};
