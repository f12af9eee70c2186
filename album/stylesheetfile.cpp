#include "stylesheetfile.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include "platform/files.h"
#include "platform/lines.h"

namespace {

// Stylesheet files are mostly ASCII; one that is not valid UTF-8 is taken as Latin-1, which
// gives every byte a character, so that none is lost or replaced when the template is saved.
QString DecodeStylesheet(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) return QString::fromLatin1(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

}  // namespace

QStringList ReadStylesheetFile(const QString& path) {
  const QByteArray bytes = ReadRegularFile(
      path, kMaxStylesheetFileBytes, QCoreApplication::translate("StylesheetFile", "stylesheet"));
  return SplitLines(DecodeStylesheet(bytes));
}
