/*
 * Keeps a per-user settings tree in memory and mirrors every change to one text file. Each
 * TSettingsKey write or delete becomes a TChange. Record applies it to the in-memory tree at once,
 * queues it in Pending_ and, when no TUpdate is open, calls Flush. Flush reads the file again,
 * takes it in when another process changed it, replays the queued changes on top and writes the
 * whole tree through WriteFileAtomically. Only a successful write clears the queue, so a refused
 * change goes out with the next write. DiskBytes_ holds what was last read or written, so an
 * unchanged file is not parsed again.
 */
#include "settingsstore.h"

#include <map>
#include <mutex>
#include <utility>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "platform/integers.h"
#include "platform/settingsfile.h"
#include "platform/settingstree.h"

namespace {

QStringList SplitPath(const QString& path) {
  // Empty pieces are dropped, so "/a//b/" gives {"a", "b"} and "" gives an empty list that names
  // the key itself.
  return path.split(u'/', Qt::SkipEmptyParts);
}

// Renames a store file that cannot be used to a free name beside it, so that writing the
// store never destroys what the user may still want to recover. Returns the new name, or an
// empty text when the file could not be renamed.
QString KeepAside(const QString& path) {
  const QString stem = path + QStringLiteral(".damaged-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = stem;
  // When the stem is taken, tries stem-2, stem-3 and so on until a name is free.
  for (int n = 2; QFileInfo::exists(target); ++n) target = stem + QStringLiteral("-%1").arg(n);
  return QFile::rename(path, target) ? target : QString();
}

}  // namespace

// --- TSettingsKey

TSettingsKey::TSettingsKey(std::shared_ptr<TSettingsStore> store, QStringList names)
    : Store_(std::move(store)), Names_(std::move(names)), Path_(Names_.join(u'/')) {}

bool TSettingsKey::Exists() const {
  return Store_->Find(Names_) != nullptr;
}

std::optional<TSettingsKey> TSettingsKey::OpenKey(const QString& path, bool create) const {
  // The path is resolved from the root on every call, so a handle still works after Flush replaces
  // Root_ with the tree read from disk.
  const QStringList names = Names_ + SplitPath(path);
  if (!Store_->Find(names)) {
    if (!create) return std::nullopt;
    // Record applies the change before writing, so when the write throws, the keys already exist
    // in memory even though no handle is returned.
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
  // Blanks around the number are trimmed here; text the parser refuses, as "12a", yields fallback.
  return ParseDecimalInt32(text->trimmed()).value_or(fallback);
}

void TSettingsKey::WriteString(const QString& name, const QString& text) const {
  Store_->Record({TSettingsStore::TChangeKind::SetValue, Names_, name, text});
}

void TSettingsKey::WriteInteger(const QString& name, int value) const {
  WriteString(name, QString::number(value));
}

bool TSettingsKey::DeleteValue(const QString& name) const {
  // Checking first means an absent value records no change and so causes no write.
  if (!HasValue(name)) return false;
  Store_->Record({TSettingsStore::TChangeKind::DeleteValue, Names_, name, {}});
  return true;
}

bool TSettingsKey::DeleteKey(const QString& path) const {
  const QStringList relative = SplitPath(path);
  // An empty path would name this key itself; refusing it also keeps Names non-empty for the
  // parent lookup in Apply.
  if (relative.isEmpty()) return false;
  const QStringList names = Names_ + relative;
  if (!Store_->Find(names)) return false;
  Store_->Record({TSettingsStore::TChangeKind::DeleteKey, names, {}, {}});
  return true;
}

// --- TSettingsStore

TSettingsStore::TSettingsStore(TPassKey, QString filePath)
    : FilePath_(std::move(filePath)), Root_(std::make_unique<TSettingsNode>()) {
  // Load only fills Root_ and DiskBytes_ and never writes, so a damaged file stays untouched until
  // the first Flush.
  Load();
}

TSettingsStore::~TSettingsStore() = default;

QString TSettingsStore::UserFilePath() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // Only an absolute XDG_CONFIG_HOME is used; "" or "cfg" both fall back to ~/.config.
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
  // lock() gives nullptr both for a path never asked for and for a store every holder has
  // released, so in the second case the file is read again.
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
  // A missing file leaves the empty root, no LoadProblem_ and DiskBytes_ as nullopt; an unreadable
  // or unparsable one does the same but records why.
  if (!QFileInfo::exists(FilePath_)) return;
  QFile file(FilePath_);
  if (!file.open(QIODevice::ReadOnly)) {
    LoadProblem_ =
        QCoreApplication::translate("SettingsStore", "The settings file \"%1\" cannot be read. %2")
            .arg(FilePath_, file.errorString());
    return;
  }
  const QByteArray bytes = file.readAll();
  QString error;
  if (auto root = ParseSettingsFile(bytes, error)) {
    Root_ = std::move(root);
    DiskBytes_ = bytes;
  } else {
    LoadProblem_ =
        QCoreApplication::translate("SettingsStore", "The settings file \"%1\" is damaged (%2).")
            .arg(FilePath_, error);
  }
}

QString TSettingsStore::LoadProblem() const {
  if (LoadProblem_.isEmpty()) return {};
  // Empty until Flush has renamed the damaged file, so this branch reports it as still in place.
  if (KeptAsidePath_.isEmpty()) {
    return LoadProblem_ + QStringLiteral(
                              " Default settings are used; the file is kept beside the new one "
                              "when settings are next saved.");
  }
  return LoadProblem_ + QCoreApplication::translate(
                            "SettingsStore",
                            " Default settings are used; the damaged file has been kept as \"%1\".")
                            .arg(KeptAsidePath_);
}

TSettingsKey TSettingsStore::Root() {
  // shared_from_this needs the store to be owned by a shared_ptr, which Open and User ensure.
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
      // Applying a change to a tree that already holds it changes nothing, which lets Flush replay
      // the whole queue on a freshly read tree.
      EnsurePath(*Root_, change.Names);
      break;
    case TChangeKind::SetValue:
      SetValue(*EnsurePath(*Root_, change.Names), change.ValueName, change.Text);
      break;
    case TChangeKind::DeleteValue:
      if (TSettingsNode* node = Find(change.Names)) RemoveValue(*node, change.ValueName);
      break;
    case TChangeKind::DeleteKey:
      // The parent is the path without its last name; when the parent is gone there is nothing to
      // delete.
      if (TSettingsNode* parent = Find(change.Names.mid(0, change.Names.size() - 1))) {
        std::erase_if(parent->SubKeys,
                      [&](const auto& k) { return SameName(k->Name, change.Names.last()); });
      }
      break;
  }
}

void TSettingsStore::Record(TChange change) {
  // The tree changes before the disk is touched, so reads see the change even when Flush throws
  // and leaves it in Pending_.
  Apply(change);
  Pending_.push_back(std::move(change));
  if (UpdateDepth_ == 0) Flush();
}

QString TSettingsStore::FailureMessage() const {
  // A queued value write takes precedence over every other kind; otherwise the first change names
  // the failure. Pending_ is not empty here because Flush returns early on an empty queue.
  for (const TChange& change : Pending_) {
    if (change.Kind == TChangeKind::SetValue) {
      return QCoreApplication::translate("SettingsStore", "Failed to set data for '%1'")
          .arg(change.ValueName);
    }
  }
  const TChange& first = Pending_.front();
  switch (first.Kind) {
    case TChangeKind::CreateKey:
      return QCoreApplication::translate("SettingsStore", "Failed to create key '%1'")
          .arg(first.Names.join(u'/'));
    case TChangeKind::DeleteKey:
      return QCoreApplication::translate("SettingsStore", "Failed to delete key '%1'")
          .arg(first.Names.join(u'/'));
    default:
      return QCoreApplication::translate("SettingsStore", "Failed to delete value '%1'")
          .arg(first.ValueName);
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
      if (std::unique_ptr<TSettingsNode> onDisk = ParseSettingsFile(disk, error)) {
        Root_ = std::move(onDisk);
        // Replaying in recorded order means a SetValue followed by a DeleteValue of the same name
        // ends deleted, as in memory.
        for (const TChange& change : Pending_) Apply(change);
      } else {
        unusable = true;
      }
    }
  }

  // When the file is unusable, Root_ stays as it is in memory and is written whole once the old
  // file has been renamed.
  if (unusable) {
    const QString keptAs = KeepAside(FilePath_);
    if (keptAs.isEmpty()) {
      throw FotoloomError(FailureMessage(),
                          QCoreApplication::translate(
                              "SettingsStore", "The damaged file \"%1\" could not be kept aside.")
                              .arg(FilePath_));
    }
    // LoadProblem names only the file that was damaged at opening; a file another process
    // spoilt later is kept aside the same way.
    if (KeptAsidePath_.isEmpty() && !LoadProblem_.isEmpty()) KeptAsidePath_ = keptAs;
  }
  const QByteArray bytes = SerializeSettingsFile(*Root_);
  const QString folder = QFileInfo(FilePath_).absolutePath();
  if (!QDir().mkpath(folder)) {
    throw FotoloomError(FailureMessage(), QCoreApplication::translate(
                                              "SettingsStore", "Could not create directory \"%1\".")
                                              .arg(folder));
  }
  try {
    WriteFileAtomically(FilePath_, bytes);
  } catch (const FotoloomError& error) {
    // The message names the first pending change, and the system's reason becomes the detail.
    throw FotoloomError(FailureMessage(), error.message());
  }
  // Both are updated only after a complete write; any throw above leaves them as they were, so the
  // next change retries everything.
  DiskBytes_ = bytes;
  Pending_.clear();
}

// --- TSettingsStore::TUpdate

TSettingsStore::TUpdate::TUpdate(TSettingsStore& store) : Store_(store) {
  ++Store_.UpdateDepth_;
}

TSettingsStore::TUpdate::~TUpdate() {
  // An update dropped without Commit only lowers the depth; its changes stay in Pending_ for the
  // next write.
  if (Open_) --Store_.UpdateDepth_;
}

void TSettingsStore::TUpdate::Commit() {
  if (!Open_) return;
  // Open_ is cleared before the decrement, so when Flush throws, the destructor does not decrement
  // a second time.
  Open_ = false;
  if (--Store_.UpdateDepth_ == 0) Store_.Flush();
}

std::optional<TSettingsKey> OpenProductKey(TSettingsStore& store, bool create) {
  return store.OpenKey(QString::fromUtf16(kProductSettingsKey), create);
}

std::optional<TSettingsKey> OpenProductKeyForReading(TSettingsStore& store) {
  try {
    // When the write throws, Record has already made the key in memory, so the retry without
    // create finds it.
    return OpenProductKey(store, true);
  } catch (const FotoloomError&) {
    return OpenProductKey(store, false);
  }
}
