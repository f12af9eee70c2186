#include "globalsettings.h"

// Placeholder until the settings store lands: defaults only.
TGlobalSettings::TGlobalSettings() {}

void TGlobalSettings::Save() const {}

void TGlobalSettings::LoadDefaultStylesheet() { StylesheetTemplate.clear(); }

void TGlobalSettings::SetStylesheetTemplate(const QStringList& lines) { StylesheetTemplate = lines; }
