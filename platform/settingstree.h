#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

// One key of the settings tree in memory: its name as first written, its values in the order
// they were created and its subkeys. Names are matched without regard to letter case.
struct TSettingsNode {
  QString Name;
  std::vector<std::pair<QString, QString>> Values;
  // Position in Values by case-folded name: a template of thousands of lines must not make
  // every read and write a search through all of them.
  QHash<QString, std::size_t> ValueIndex;
  std::vector<std::unique_ptr<TSettingsNode>> SubKeys;
};

// True when two key or value names are the same without regard to letter case.
bool SameName(const QString& a, const QString& b);

// The subkey of node called name, or nullptr.
TSettingsNode* FindSubKey(const TSettingsNode& node, const QString& name);

// The key at names below root, made with every missing key on the way.
TSettingsNode* EnsurePath(TSettingsNode& root, const QStringList& names);

// The value called name, or nullptr.
std::pair<QString, QString>* FindValue(TSettingsNode& node, const QString& name);

// Sets the value, creating it or replacing its text while keeping its name as first written.
void SetValue(TSettingsNode& node, const QString& name, const QString& text);

// Removes the value called name, if there is one.
void RemoveValue(TSettingsNode& node, const QString& name);
