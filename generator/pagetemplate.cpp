/*
 * Reads a page template from a resource and fills it. FillPageTemplate walks the lines once,
 * noting marker lines and substituting placeholders as it goes, then splices the blocks in from
 * the last noted line upward.
 */
#include "pagetemplate.h"

#include <utility>

#include <QFile>

#include "generator/texthelpers.h"
#include "platform/fotoloomerror.h"
#include "platform/lines.h"

QStringList LoadPageTemplate(const QString& resourcePath, const QString& failureMessage) {
  QFile file(resourcePath);
  if (!file.open(QIODevice::ReadOnly)) throw FotoloomError(failureMessage);
  const QByteArray bytes = file.readAll();
  // An open that succeeds but a read that fails still throws, so a partial template never reaches
  // a page.
  if (file.error() != QFileDevice::NoError) throw FotoloomError(failureMessage);
  return SplitLines(QString::fromUtf8(bytes));
}

QStringList FillPageTemplate(QStringList lines, const std::vector<TTemplateMarker>& markers,
                             const std::vector<TTemplatePlaceholder>& placeholders) {
  // (line position, marker index) in increasing line order.
  std::vector<std::pair<qsizetype, std::size_t>> found;
  for (qsizetype k = 0; k < lines.size(); ++k) {
    QString& line = lines[k];
    for (std::size_t m = 0; m < markers.size(); ++m) {
      // Compared before this line's placeholders are replaced, and only the first equal marker in
      // the list counts.
      if (line == markers[m].Marker) {
        found.emplace_back(k, m);
        break;
      }
    }
    for (const TTemplatePlaceholder& placeholder : placeholders) {
      line = ReplaceAll(line, placeholder.Placeholder, placeholder.Value);
    }
  }
  // Bottom up, so the positions remembered above the spliced line stay valid.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    SpliceLines(lines, static_cast<int>(it->first), markers[it->second].Block);
  }
  return lines;
}
