/*
 * Turns a settings tree into UTF-8 text and back. SerializeSettingsFile writes comment lines, then
 * WriteNode walks the tree depth-first, writing "[a/b]" headers and "name"="text" lines through
 * Escape. ParseSettingsFile resolves escapes through Unescape, ReadQuoted and ReadEscape, passes
 * each path to EnsurePath and each value to SetValue, and stops at the first malformed line with a
 * numbered reason in error.
 */
#include "settingsfile.h"

#include <optional>

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringList>

#include "platform/lines.h"
#include "platform/settingstree.h"

namespace {

// Characters that an editor might show as a line break, hide, or mangle are escaped; all other
// text, non-ASCII included, is written as it is so the file stays readable.
bool NeedsEscape(char16_t c) {
  // Covers the C0 controls, DEL with the C1 range, the line and paragraph separators U+2028 and
  // U+2029, and U+FEFF, which a reader may drop as a byte-order mark.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0xFEFF;
}

QString Escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    const bool pairedHigh =
        QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    if (pairedHigh) {
      out += text.at(i);
      out += text.at(++i);
    } else if (c == u'\\') {
      out += u"\\\\";
    } else if (c == u'"') {
      out += u"\\\"";
    } else if (c == u'\t') {
      out += u"\\t";
    } else if (c == u'\r') {
      out += u"\\r";
    } else if (c == u'\n') {
      out += u"\\n";
    } else if (NeedsEscape(c) || QChar::isSurrogate(c)) {
      // A lone surrogate cannot be written as UTF-8, so it goes out as its code.
      out += QStringLiteral("\\u%1").arg(static_cast<unsigned>(c), 4, 16, QLatin1Char('0'));
    } else {
      out += text.at(i);
    }
  }
  return out;
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Reads one escape sequence starting at text[i] == '\\'; advances i past it.
bool ReadEscape(const QString& text, qsizetype& i, QString& out) {
  if (i + 1 >= text.size()) return false;
  const char16_t c = text.at(i + 1).unicode();
  i += 2;
  switch (c) {
    case u'\\':
      out += u'\\';
      return true;
    case u'"':
      out += u'"';
      return true;
    case u't':
      out += u'\t';
      return true;
    case u'r':
      out += u'\r';
      return true;
    case u'n':
      out += u'\n';
      return true;
    case u'u': {
      if (i + 4 > text.size()) return false;
      char16_t code = 0;
      for (qsizetype k = i; k < i + 4; ++k) {
        const int digit = HexDigit(text.at(k).unicode());
        if (digit < 0) return false;
        code = static_cast<char16_t>(code * 16 + digit);
      }
      out += QChar(code);
      i += 4;
      return true;
    }
    // Any other letter, "\x" or "\/" for instance, is a broken escape.
    default:
      return false;
  }
}

// The text of a key name in a "[path]" line, escapes resolved.
std::optional<QString> Unescape(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size();) {
    if (text.at(i) == u'\\') {
      if (!ReadEscape(text, i, out)) return std::nullopt;
    } else {
      out += text.at(i++);
    }
  }
  return out;
}

// Reads a quoted text starting at line[pos] == '"'; leaves pos after the closing quote.
std::optional<QString> ReadQuoted(const QString& line, qsizetype& pos) {
  if (pos >= line.size() || line.at(pos) != u'"') return std::nullopt;
  QString out;
  ++pos;
  while (pos < line.size()) {
    const QChar c = line.at(pos);
    if (c == u'"') {
      ++pos;
      return out;
    }
    if (c == u'\\') {
      // An escaped quote is consumed here, so "a\"b" gives a"b and the text goes on.
      if (!ReadEscape(line, pos, out)) return std::nullopt;
    } else {
      out += c;
      ++pos;
    }
  }
  // No closing quote on the line; texts cannot span lines because Escape writes CR and LF as \r
  // and \n.
  return std::nullopt;
}

void SkipBlanks(const QString& line, qsizetype& pos) {
  while (pos < line.size() && line.at(pos).isSpace()) ++pos;
}

void WriteNode(const TSettingsNode& node, const QStringList& names, QStringList& lines) {
  // A key with subkeys but no values is implied by its subkeys' lines.
  const bool isRoot = names.isEmpty();
  // A non-root key with neither values nor subkeys still gets its header so the parser meets its
  // path, while "[a/b]" alone stands for key a when a holds no values. The root gets "[]" only
  // when it has values.
  if (!node.Values.empty() || (node.SubKeys.empty() && !isRoot)) {
    QStringList escaped;
    for (const QString& name : names) escaped.append(Escape(name));
    lines.append(QString());
    lines.append(u'[' + escaped.join(u'/') + u']');
    for (const auto& [name, text] : node.Values) {
      lines.append(u'"' + Escape(name) + QStringLiteral("\"=\"") + Escape(text) + u'"');
    }
  }
  for (const auto& subKey : node.SubKeys) {
    // Every header names the full path from the root, so the path grows by one name per level.
    WriteNode(*subKey, names + QStringList{subKey->Name}, lines);
  }
}

}  // namespace

std::unique_ptr<TSettingsNode> ParseSettingsFile(const QByteArray& bytes, QString& error) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  // The whole file must be valid UTF-8; one bad byte rejects it, with no other encoding tried.
  const QString text = decoder(bytes);
  if (decoder.hasError()) {
    error = QCoreApplication::translate("SettingsStore", "the file is not UTF-8 text");
    return nullptr;
  }
  auto root = std::make_unique<TSettingsNode>();
  TSettingsNode* current = nullptr;
  const QStringList lines = SplitLines(text);
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QString line = lines.at(n).trimmed();
    const auto fail = [&](const QString& reason) {
      error = QStringLiteral("line %1: %2").arg(n + 1).arg(reason);
      return nullptr;
    };
    if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';')) continue;
    if (line.startsWith(u'[')) {
      if (!line.endsWith(u']'))
        return fail(QCoreApplication::translate("SettingsStore", "a key line must end with \"]\""));
      // For "[]" inner is empty, names stays empty and the values that follow belong to the root.
      const QString inner = line.mid(1, line.size() - 2);
      QStringList names;
      if (!inner.isEmpty()) {
        for (const QString& part : inner.split(u'/')) {
          const std::optional<QString> name = Unescape(part);
          if (!name)
            return fail(QCoreApplication::translate("SettingsStore",
                                                    "a key name has a broken escape sequence"));
          if (name->isEmpty() || name->contains(u'/')) {
            return fail(QCoreApplication::translate("SettingsStore",
                                                    "a key name is empty or contains \"/\""));
          }
          names.append(*name);
        }
      }
      current = EnsurePath(*root, names);
    } else if (line.startsWith(u'"')) {
      if (!current)
        return fail(QCoreApplication::translate("SettingsStore",
                                                "a value comes before the first [key] line"));
      qsizetype pos = 0;
      const std::optional<QString> name = ReadQuoted(line, pos);
      SkipBlanks(line, pos);
      // The name must be followed, after optional blanks, by "=".
      if (!name || pos >= line.size() || line.at(pos) != u'=') {
        return fail(QStringLiteral("expected \"name\"=\"text\""));
      }
      ++pos;
      SkipBlanks(line, pos);
      const std::optional<QString> value = ReadQuoted(line, pos);
      SkipBlanks(line, pos);
      // Nothing may follow the closing quote: a trailing "; note" fails the line.
      if (!value || pos != line.size()) return fail(QStringLiteral("expected \"name\"=\"text\""));
      SetValue(*current, *name, *value);
    } else {
      return fail(QStringLiteral("expected [key], \"name\"=\"text\" or a comment"));
    }
  }
  return root;
}

QByteArray SerializeSettingsFile(const TSettingsNode& root) {
  // These introduction lines start with "#", so ParseSettingsFile skips them when reading the file
  // back.
  QStringList lines{
      QStringLiteral("# Fotoloom settings. Each [key path] line is followed by the key's values,"),
      QStringLiteral(
          "# one \"name\"=\"text\" per line. In names and texts \\\\ stands for \\, \\\" for \","),
      QStringLiteral(
          "# \\t, \\r and \\n for TAB, CR and LF, and \\uXXXX for other control characters."),
  };
  WriteNode(root, {}, lines);
  return TextFileBytes(lines);
}
