#include "settingsstore.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "platform/integers.h"
#include "platform/lines.h"

struct TSettingsNode {
  QString Name;
  std::vector<std::pair<QString, QString>> Values;
  // Position in Values by case-folded name: a template of thousands of lines must not make
  // every read and write a search through all of them.
  QHash<QString, std::size_t> ValueIndex;
  std::vector<std::unique_ptr<TSettingsNode>> SubKeys;
};

namespace {

bool SameName(const QString& a, const QString& b) {
  // The same folding as the value index, so that lookups by index and by search agree.
  return a.toCaseFolded() == b.toCaseFolded();
}

QStringList SplitPath(const QString& path) {
  return path.split(u'/', Qt::SkipEmptyParts);
}

TSettingsNode* FindSubKey(const TSettingsNode& node, const QString& name) {
  for (const auto& subKey : node.SubKeys) {
    if (SameName(subKey->Name, name)) return subKey.get();
  }
  return nullptr;
}

TSettingsNode* EnsurePath(TSettingsNode& root, const QStringList& names) {
  TSettingsNode* node = &root;
  for (const QString& name : names) {
    TSettingsNode* subKey = FindSubKey(*node, name);
    if (!subKey) {
      node->SubKeys.push_back(std::make_unique<TSettingsNode>());
      subKey = node->SubKeys.back().get();
      subKey->Name = name;
    }
    node = subKey;
  }
  return node;
}

std::pair<QString, QString>* FindValue(TSettingsNode& node, const QString& name) {
  const auto found = node.ValueIndex.constFind(name.toCaseFolded());
  return found == node.ValueIndex.constEnd() ? nullptr : &node.Values[*found];
}

void SetValue(TSettingsNode& node, const QString& name, const QString& text) {
  if (auto* value = FindValue(node, name)) {
    value->second = text;
  } else {
    node.ValueIndex.insert(name.toCaseFolded(), node.Values.size());
    node.Values.emplace_back(name, text);
  }
}

void DeleteValue(TSettingsNode& node, const QString& name) {
  std::erase_if(node.Values, [&](const auto& value) { return SameName(value.first, name); });
  node.ValueIndex.clear();
  for (std::size_t i = 0; i < node.Values.size(); ++i) {
    node.ValueIndex.insert(node.Values[i].first.toCaseFolded(), i);
  }
}

// Characters that an editor might show as a line break, hide, or mangle are escaped; all other
// text, non-ASCII included, is written as it is so the file stays readable.
bool NeedsEscape(char16_t c) {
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
      if (!ReadEscape(line, pos, out)) return std::nullopt;
    } else {
      out += c;
      ++pos;
    }
  }
  return std::nullopt;
}

void SkipBlanks(const QString& line, qsizetype& pos) {
  while (pos < line.size() && line.at(pos).isSpace()) ++pos;
}

// Parses the store file; on failure returns nullptr and sets error to the reason.
std::unique_ptr<TSettingsNode> Parse(const QByteArray& bytes, QString& error) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(bytes);
  if (decoder.hasError()) {
    error = QStringLiteral("the file is not UTF-8 text");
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
      if (!line.endsWith(u']')) return fail(QStringLiteral("a key line must end with \"]\""));
      const QString inner = line.mid(1, line.size() - 2);
      QStringList names;
      if (!inner.isEmpty()) {
        for (const QString& part : inner.split(u'/')) {
          const std::optional<QString> name = Unescape(part);
          if (!name) return fail(QStringLiteral("a key name has a broken escape sequence"));
          if (name->isEmpty() || name->contains(u'/')) {
            return fail(QStringLiteral("a key name is empty or contains \"/\""));
          }
          names.append(*name);
        }
      }
      current = EnsurePath(*root, names);
    } else if (line.startsWith(u'"')) {
      if (!current) return fail(QStringLiteral("a value comes before the first [key] line"));
      qsizetype pos = 0;
      const std::optional<QString> name = ReadQuoted(line, pos);
      SkipBlanks(line, pos);
      if (!name || pos >= line.size() || line.at(pos) != u'=') {
        return fail(QStringLiteral("expected \"name\"=\"text\""));
      }
      ++pos;
      SkipBlanks(line, pos);
      const std::optional<QString> value = ReadQuoted(line, pos);
      SkipBlanks(line, pos);
      if (!value || pos != line.size()) return fail(QStringLiteral("expected \"name\"=\"text\""));
      SetValue(*current, *name, *value);
    } else {
      return fail(QStringLiteral("expected [key], \"name\"=\"text\" or a comment"));
    }
  }
  return root;
}

void WriteNode(const TSettingsNode& node, const QStringList& names, QStringList& lines) {
  // A key with subkeys but no values is implied by its subkeys' lines.
  const bool isRoot = names.isEmpty();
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
    WriteNode(*subKey, names + QStringList{subKey->Name}, lines);
  }
}

QByteArray Serialize(const TSettingsNode& root) {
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

// Renames a store file that cannot be used to a free name beside it, so that writing the
// store never destroys what the user may still want to recover.
bool KeepAside(const QString& path) {
  const QString stem = path + QStringLiteral(".damaged-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = stem;
  for (int n = 2; QFileInfo::exists(target); ++n) target = stem + QStringLiteral("-%1").arg(n);
  return QFile::rename(path, target);
}

}  // namespace

// --- TSettingsKey

TSettingsKey::TSettingsKey(std::shared_ptr<TSettingsStore> store, QStringList names)
    : Store_(std::move(store)), Names_(std::move(names)), Path_(Names_.join(u'/')) {}

bool TSettingsKey::Exists() const {
  return Store_->Find(Names_) != nullptr;
}

std::optional<TSettingsKey> TSettingsKey::OpenKey(const QString& path, bool create) const {
  const QStringList names = Names_ + SplitPath(path);
  if (!Store_->Find(names)) {
    if (!create) return std::nullopt;
    Store_->Record({TSettingsStore::TChangeKind::CreateKey, names, {}, {}});
  }
  return TSettingsKey(Store_, names);
}

QStringList TSettingsKey::SubKeyNames() const {
  QStringList names;
  if (const TSettingsNode* node = Store_->Find(Names_)) {
    for (const auto& subKey : node->SubKeys) names.append(subKey->Name);
  }
  return names;
}

QStringList TSettingsKey::ValueNames() const {
  QStringList names;
  if (const TSettingsNode* node = Store_->Find(Names_)) {
    for (const auto& value : node->Values) names.append(value.first);
  }
  return names;
}

bool TSettingsKey::HasValue(const QString& name) const {
  return ReadString(name).has_value();
}

std::optional<QString> TSettingsKey::ReadString(const QString& name) const {
  TSettingsNode* node = Store_->Find(Names_);
  if (!node) return std::nullopt;
  const auto* value = FindValue(*node, name);
  if (!value) return std::nullopt;
  return value->second;
}

int TSettingsKey::ReadInteger(const QString& name, int fallback) const {
  const std::optional<QString> text = ReadString(name);
  if (!text) return fallback;
  return ParseDecimalInt32(text->trimmed()).value_or(fallback);
}

void TSettingsKey::WriteString(const QString& name, const QString& text) const {
  Store_->Record({TSettingsStore::TChangeKind::SetValue, Names_, name, text});
}

void TSettingsKey::WriteInteger(const QString& name, int value) const {
  WriteString(name, QString::number(value));
}

bool TSettingsKey::DeleteValue(const QString& name) const {
  if (!HasValue(name)) return false;
  Store_->Record({TSettingsStore::TChangeKind::DeleteValue, Names_, name, {}});
  return true;
}

bool TSettingsKey::DeleteKey(const QString& path) const {
  const QStringList relative = SplitPath(path);
  if (relative.isEmpty()) return false;
  const QStringList names = Names_ + relative;
  if (!Store_->Find(names)) return false;
  Store_->Record({TSettingsStore::TChangeKind::DeleteKey, names, {}, {}});
  return true;
}

// --- TSettingsStore

TSettingsStore::TSettingsStore(TPassKey, QString filePath)
    : FilePath_(std::move(filePath)), Root_(std::make_unique<TSettingsNode>()) {
  Load();
}

TSettingsStore::~TSettingsStore() = default;

QString TSettingsStore::UserFilePath() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base))
    base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/Fotoloom/settings.ini");
}

std::shared_ptr<TSettingsStore> TSettingsStore::User() {
  // One store per file in the process, so that every part of the program sees the others'
  // changes at once instead of each holding its own copy.
  static std::mutex mutex;
  static std::map<QString, std::weak_ptr<TSettingsStore>> stores;
  const std::lock_guard lock(mutex);
  const QString path = UserFilePath();
  std::shared_ptr<TSettingsStore> store = stores[path].lock();
  if (!store) {
    store = Open(path);
    stores[path] = store;
  }
  return store;
}

std::shared_ptr<TSettingsStore> TSettingsStore::Open(const QString& filePath) {
  return std::make_shared<TSettingsStore>(TPassKey(), filePath);
}

void TSettingsStore::Load() {
  if (!QFileInfo::exists(FilePath_)) return;
  QFile file(FilePath_);
  if (!file.open(QIODevice::ReadOnly)) {
    LoadProblem_ = QStringLiteral("The settings file \"%1\" cannot be read. %2")
                       .arg(FilePath_, file.errorString());
    return;
  }
  const QByteArray bytes = file.readAll();
  QString error;
  if (auto root = Parse(bytes, error)) {
    Root_ = std::move(root);
    DiskBytes_ = bytes;
  } else {
    LoadProblem_ =
        QStringLiteral("The settings file \"%1\" is damaged (%2).").arg(FilePath_, error);
  }
  if (!LoadProblem_.isEmpty()) {
    LoadProblem_ += QStringLiteral(
        " Default settings are used; the file is kept beside the new one when settings are "
        "next saved.");
  }
}

TSettingsKey TSettingsStore::Root() {
  return TSettingsKey(shared_from_this(), {});
}

std::optional<TSettingsKey> TSettingsStore::OpenKey(const QString& path, bool create) {
  return Root().OpenKey(path, create);
}

TSettingsNode* TSettingsStore::Find(const QStringList& names) const {
  TSettingsNode* node = Root_.get();
  for (const QString& name : names) {
    node = FindSubKey(*node, name);
    if (!node) return nullptr;
  }
  return node;
}

void TSettingsStore::Apply(const TChange& change) {
  switch (change.Kind) {
    case TChangeKind::CreateKey:
      EnsurePath(*Root_, change.Names);
      break;
    case TChangeKind::SetValue:
      SetValue(*EnsurePath(*Root_, change.Names), change.ValueName, change.Text);
      break;
    case TChangeKind::DeleteValue:
      if (TSettingsNode* node = Find(change.Names)) DeleteValue(*node, change.ValueName);
      break;
    case TChangeKind::DeleteKey:
      if (TSettingsNode* parent = Find(change.Names.mid(0, change.Names.size() - 1))) {
        std::erase_if(parent->SubKeys,
                      [&](const auto& k) { return SameName(k->Name, change.Names.last()); });
      }
      break;
  }
}

void TSettingsStore::Record(TChange change) {
  Apply(change);
  Pending_.push_back(std::move(change));
  if (UpdateDepth_ == 0) Flush();
}

QString TSettingsStore::FailureMessage() const {
  for (const TChange& change : Pending_) {
    if (change.Kind == TChangeKind::SetValue) {
      return QStringLiteral("Failed to set data for '%1'").arg(change.ValueName);
    }
  }
  const TChange& first = Pending_.front();
  switch (first.Kind) {
    case TChangeKind::CreateKey:
      return QStringLiteral("Failed to create key '%1'").arg(first.Names.join(u'/'));
    case TChangeKind::DeleteKey:
      return QStringLiteral("Failed to delete key '%1'").arg(first.Names.join(u'/'));
    default:
      return QStringLiteral("Failed to delete value '%1'").arg(first.ValueName);
  }
}

void TSettingsStore::Flush() {
  if (Pending_.empty()) return;

  // Take in what another process wrote since this store last looked, then apply this store's
  // changes on top. A file that has gone or cannot be reached is not taken for an empty store:
  // everything known here is written again rather than dropped.
  bool unusable = false;
  if (QFileInfo::exists(FilePath_)) {
    QFile file(FilePath_);
    if (!file.open(QIODevice::ReadOnly)) {
      unusable = true;
    } else if (const QByteArray disk = file.readAll(); disk != DiskBytes_) {
      QString error;
      if (std::unique_ptr<TSettingsNode> onDisk = Parse(disk, error)) {
        Root_ = std::move(onDisk);
        for (const TChange& change : Pending_) Apply(change);
      } else {
        unusable = true;
      }
    }
  }

  if (unusable && !KeepAside(FilePath_)) throw FotoloomError(FailureMessage());
  const QByteArray bytes = Serialize(*Root_);
  bool written = QDir().mkpath(QFileInfo(FilePath_).absolutePath());
  if (written) {
    try {
      WriteFileAtomically(FilePath_, bytes);
    } catch (const FotoloomError&) {
      written = false;
    }
  }
  if (!written) throw FotoloomError(FailureMessage());
  DiskBytes_ = bytes;
  Pending_.clear();
}

// --- TSettingsStore::TUpdate

TSettingsStore::TUpdate::TUpdate(TSettingsStore& store) : Store_(store) {
  ++Store_.UpdateDepth_;
}

TSettingsStore::TUpdate::~TUpdate() {
  if (Open_) --Store_.UpdateDepth_;
}

void TSettingsStore::TUpdate::Commit() {
  if (!Open_) return;
  Open_ = false;
  if (--Store_.UpdateDepth_ == 0) Store_.Flush();
}
