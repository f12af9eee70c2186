#include "globalsettings.h"

#include <algorithm>
#include <optional>

#include <QCoreApplication>
#include <QFile>

#include "platform/fotoloomerror.h"
#include "platform/lines.h"
#include "platform/settingsstore.h"

namespace {

const QString kTemplateKey = QStringLiteral("Stylesheet Template");
const QString kOptionsKey = QStringLiteral("Advanced Options");
const QString kLineCount = QStringLiteral("LineCount");
const QString kDefaultStylesheet = QStringLiteral(":/defaultstylesheet.css");

// The advanced options, each with its value name, in the order they are read and written.
struct TOption {
  const char16_t* ValueName;
  bool TGlobalSettings::*Field;
};
constexpr TOption kOptions[] = {
    {u"LargePortraitResize", &TGlobalSettings::LargePortraitResize},
    {u"SequentialNamingConvention", &TGlobalSettings::SequentialNamingConvention},
    {u"SuppressFilenameTitles", &TGlobalSettings::SuppressFilenameTitles},
    {u"AllowHTML", &TGlobalSettings::AllowHTML},
    {u"UpsizeSmallImages", &TGlobalSettings::UpsizeSmallImages},
};

// No template anyone edits comes near this; a larger "LineCount" can only come from a damaged
// store, and believing it would fill memory with empty lines at start-up.
constexpr int kMaxTemplateLines = 1'000'000;

QString LineName(qsizetype index) {
  return QStringLiteral("Line%1").arg(index);
}

// The number of lines to read: "LineCount", or for an implausible count the lines actually
// stored, so a damaged count still brings back the user's template.
int TemplateLineCount(const TSettingsKey& key) {
  const int count = key.ReadInteger(kLineCount, 0);
  if (count <= kMaxTemplateLines) return count;
  int stored = 0;
  for (const QString& name : key.ValueNames()) {
    if (!name.startsWith(QStringLiteral("Line"), Qt::CaseInsensitive)) continue;
    bool ok = false;
    const int index = name.mid(4).toInt(&ok, 10);
    if (ok && index >= 0 && index < kMaxTemplateLines) stored = std::max(stored, index + 1);
  }
  return stored;
}

}  // namespace

TGlobalSettings::TGlobalSettings() : TGlobalSettings(TSettingsStore::User()) {}

TGlobalSettings::TGlobalSettings(std::shared_ptr<TSettingsStore> store) : Store_(std::move(store)) {
  // A store that cannot be written reports its failure when the settings are saved.
  const std::optional<TSettingsKey> product = OpenProductKeyForReading(*Store_);

  if (const std::optional<TSettingsKey> lines = product->OpenKey(kTemplateKey, false)) {
    const int count = TemplateLineCount(*lines);
    StylesheetTemplate.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
      StylesheetTemplate.append(lines->ReadString(LineName(i)).value_or(QString()));
    }
  } else {
    LoadDefaultStylesheet();
  }

  const std::optional<TSettingsKey> options = product->OpenKey(kOptionsKey, false);
  for (const TOption& option : kOptions) {
    this->*option.Field =
        options && options->ReadInteger(QString::fromUtf16(option.ValueName), 0) != 0;
  }
}

void TGlobalSettings::Save() const {
  TSettingsStore::TUpdate update(*Store_);
  const TSettingsKey product = *OpenProductKey(*Store_, true);

  const TSettingsKey lines = *product.OpenKey(kTemplateKey, true);
  lines.WriteString(kLineCount, QString::number(StylesheetTemplate.size()));
  for (qsizetype i = 0; i < StylesheetTemplate.size(); ++i) {
    lines.WriteString(LineName(i), StylesheetTemplate.at(i));
  }

  const TSettingsKey options = *product.OpenKey(kOptionsKey, true);
  for (const TOption& option : kOptions) {
    options.WriteString(QString::fromUtf16(option.ValueName),
                        this->*option.Field ? QStringLiteral("1") : QStringLiteral("0"));
  }
  update.Commit();
}

void TGlobalSettings::LoadDefaultStylesheet() {
  QFile resource(kDefaultStylesheet);
  if (!resource.open(QIODevice::ReadOnly)) {
    throw FotoloomError(QCoreApplication::translate(
                            "GlobalSettings", "Cannot load the built-in stylesheet \"%1\". %2")
                            .arg(kDefaultStylesheet, resource.errorString()));
  }
  StylesheetTemplate = SplitLines(QString::fromUtf8(resource.readAll()));
}

void TGlobalSettings::SetStylesheetTemplate(const QStringList& lines) {
  StylesheetTemplate = lines;
}
