#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

class TSettingsStore;
struct TSettingsNode;

// A handle on one key of a settings store: a path of key names below the store's root. Key and
// value names are matched without regard to letter case and keep the case they were first
// written with. Values are texts. The handle names its key by path, so it stays valid when the
// store reloads; after its key is deleted, reads find nothing and a write creates it again.
//
// Paths are key names joined by "/"; empty names are skipped, so "a//b/" is "a/b" and "" is
// the key itself. A key name can therefore never contain "/".
class TSettingsKey {
 public:
  // The path of this key as given when it was opened ("" for the root).
  const QString& Path() const { return Path_; }

  // True while the key is present in the store.
  bool Exists() const;

  // Opens the key at path below this one. Without create, a missing key gives std::nullopt.
  // With create, missing keys along the path are made and reach the disk like a value write;
  // fails as TSettingsStore::Flush does when the store cannot be written (the keys are then
  // still made in memory and go to disk with the next successful write).
  std::optional<TSettingsKey> OpenKey(const QString& path, bool create) const;

  // Names of the subkeys and of the values, in the order they were first created; empty when
  // the key no longer exists.
  QStringList SubKeyNames() const;
  QStringList ValueNames() const;

  bool HasValue(const QString& name) const;

  // The text of the value, or std::nullopt when the value (or the key) is absent.
  std::optional<QString> ReadString(const QString& name) const;

  // The value read as a decimal 32-bit integer with an optional sign (blanks around it are
  // allowed); fallback when the value is absent or its text is not such an integer.
  int ReadInteger(const QString& name, int fallback) const;

  // Sets the value (creating it, or replacing its text and keeping its name as first written).
  // Any text is stored exactly, line breaks and control characters included. When the store
  // cannot be written, fails as TSettingsStore::Flush does ("Failed to set data for 'NAME'");
  // the value then stays set in memory and reaches the disk with the next successful write.
  void WriteString(const QString& name, const QString& text) const;

  // WriteString with the decimal text of value.
  void WriteInteger(const QString& name, int value) const;

  // Removes the value; returns false when there was none. Fails as TSettingsStore::Flush does.
  bool DeleteValue(const QString& name) const;

  // Removes the key at path below this one with all its subkeys and values; returns false when
  // there was none (an empty path names no subkey and deletes nothing). Fails as
  // TSettingsStore::Flush does.
  bool DeleteKey(const QString& path) const;

 private:
  friend class TSettingsStore;
  TSettingsKey(std::shared_ptr<TSettingsStore> store, QStringList names);

  std::shared_ptr<TSettingsStore> Store_;
  QStringList Names_;
  QString Path_;
};

// A per-user tree of keys and text values with registry semantics, kept in one text file that
// a person can read and edit (its format: platform/settingsfile.h):
//
//   [Software/Fotoloom/Stylesheet Template]
//   "LineCount"="145"
//   "Line1"="body {"
//
// When writes reach the disk: every change is written at once, the whole file through a
// temporary file that replaces it only when complete, so the file on disk is always either the
// previous one or the new one. Changes made inside a TUpdate reach the disk together when the
// update is committed. A change the disk refuses stays in memory and is written with the next
// change that succeeds; what was written before stays written.
//
// Before each write the file is read again; when another process changed it since, its
// content is taken and this store's unwritten changes are applied on top, so two running
// instances do not undo each other's values. Reads see what this process wrote and what the
// file held at the last read or write.
//
// A file that cannot be read or is not in the format above never stops the program: the store
// starts empty and LoadProblem() says why. The file is left untouched until the first write,
// which first renames it to "NAME.damaged-DATE-TIME" beside it (when even that fails, the
// write fails and the file stays as it was).
//
// Not thread-safe: use one store from one thread.
class TSettingsStore : public std::enable_shared_from_this<TSettingsStore> {
  struct TPassKey {
    explicit TPassKey() = default;
  };

 public:
  // The user's store file: $XDG_CONFIG_HOME/Fotoloom/settings.ini, where an unset, empty or
  // relative XDG_CONFIG_HOME means ~/.config.
  static QString UserFilePath();

  // The store of UserFilePath(), shared by everyone in this process who holds it; read from
  // disk again once nobody holds it any more. Never fails (see LoadProblem).
  static std::shared_ptr<TSettingsStore> User();

  // A store kept in filePath, read now. Never fails (see LoadProblem).
  static std::shared_ptr<TSettingsStore> Open(const QString& filePath);

  const QString& FilePath() const { return FilePath_; }

  // Why the file could not be read at opening, and what became of it (still in place until the
  // first write, or the name it was kept aside under), or an empty text when it was read (or
  // absent).
  QString LoadProblem() const;

  // The root key, and OpenKey on it.
  TSettingsKey Root();
  std::optional<TSettingsKey> OpenKey(const QString& path, bool create);

  // Writes the changes that a refused write left in memory; does nothing when there are none.
  // When the disk refuses, fails with "Failed to set data for 'NAME'" naming the first value
  // not yet on disk, or, when only keys changed, "Failed to create key 'PATH'",
  // "Failed to delete key 'PATH'" or "Failed to delete value 'NAME'" for the first change; the
  // error's detail() holds the system's reason.
  void Flush();

  // Groups changes so that they reach the disk in one write, when Commit is called. Updates
  // may nest; only the outermost Commit writes. An update left without Commit (an exception
  // unwinding) keeps its changes in memory for the next write.
  class TUpdate {
   public:
    explicit TUpdate(TSettingsStore& store);
    ~TUpdate();
    TUpdate(const TUpdate&) = delete;
    TUpdate& operator=(const TUpdate&) = delete;
    // Fails as Flush does.
    void Commit();

   private:
    TSettingsStore& Store_;
    bool Open_ = true;
  };

  // Use Open or User; public only so that std::make_shared can reach it.
  TSettingsStore(TPassKey, QString filePath);
  ~TSettingsStore();
  TSettingsStore(const TSettingsStore&) = delete;
  TSettingsStore& operator=(const TSettingsStore&) = delete;

 private:
  friend class TSettingsKey;

  enum class TChangeKind { CreateKey, DeleteKey, SetValue, DeleteValue };
  struct TChange {
    TChangeKind Kind;
    QStringList Names;
    QString ValueName;
    QString Text;
  };

  void Load();
  void Record(TChange change);
  void Apply(const TChange& change);
  QString FailureMessage() const;
  TSettingsNode* Find(const QStringList& names) const;

  QString FilePath_;
  QString LoadProblem_;
  // Where the unreadable file went when the first write kept it aside; empty before that.
  QString KeptAsidePath_;
  std::unique_ptr<TSettingsNode> Root_;
  // The file's bytes when last read or written; nullopt when there was no usable file.
  std::optional<QByteArray> DiskBytes_;
  std::vector<TChange> Pending_;
  int UpdateDepth_ = 0;
};

// The key below which the program keeps every setting of its own.
inline constexpr char16_t kProductSettingsKey[] = u"Software/Fotoloom";

// TSettingsStore::OpenKey for the product key.
std::optional<TSettingsKey> OpenProductKey(TSettingsStore& store, bool create);

// The product key as a reader at start-up needs it: made when it is missing. A store that cannot
// be written must not keep the program from starting, so a refused write is not reported here:
// the key is then made in memory all the same, and the failure is reported by the next write that
// reaches the disk. std::nullopt only when the key cannot be had even so.
std::optional<TSettingsKey> OpenProductKeyForReading(TSettingsStore& store);
