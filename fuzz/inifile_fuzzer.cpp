// Parses any bytes as an INI document and looks up every section it names. Parsing never fails;
// integers that parse print back to text that parses to the same value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QSet>

#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const TIniFile ini = TIniFile::FromBytes(bytes);

  QSet<QString> folded;
  for (const QString& section : ini.Sections()) {
    if (!ini.HasSection(section)) std::abort();
    // Sections of the same name, letter case aside, are one section.
    if (folded.contains(section.toCaseFolded())) std::abort();
    folded.insert(section.toCaseFolded());
    for (const char* key : {"Count", "Photo0", "Title", "Name", "Page", "Tip0", "PhotoSize"}) {
      const QString name = QString::fromUtf8(key);
      const std::optional<QString> value = ini.Value(section, name);
      const std::int32_t number = ini.ReadInteger(section, name, 7);
      if (!value && number != 7) std::abort();
      (void)ini.ReadBool(section, name, true);
    }
  }

  const QString text = TIniFile::DecodeText(bytes);
  if (const std::optional<std::int32_t> number = TIniFile::ParseInteger(text)) {
    if (TIniFile::ParseInteger(QString::number(*number)) != number) std::abort();
  }
  return 0;
}
