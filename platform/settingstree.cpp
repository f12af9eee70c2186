/*
 * Stores a settings key's values and subkeys with case-insensitive lookup. Subkeys are found by
 * linear search. Values are found through ValueIndex, which maps each case-folded name to its
 * position in Values and must change whenever Values does.
 */
#include "settingstree.h"

bool SameName(const QString& a, const QString& b) {
  // The same folding as the value index, so that lookups by index and by search agree.
  return a.toCaseFolded() == b.toCaseFolded();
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
      // The name keeps the case of this first request; later lookups in another case still find it
      // through SameName.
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
    // The index entry is added before emplace_back, so Values.size() is the position the new value
    // is about to take.
    node.ValueIndex.insert(name.toCaseFolded(), node.Values.size());
    node.Values.emplace_back(name, text);
  }
}

void RemoveValue(TSettingsNode& node, const QString& name) {
  std::erase_if(node.Values, [&](const auto& value) { return SameName(value.first, name); });
  // Erasing shifts later values down, so the index is rebuilt: with A, B and C at 0, 1 and 2,
  // removing B moves C to 1.
  node.ValueIndex.clear();
  for (std::size_t i = 0; i < node.Values.size(); ++i) {
    node.ValueIndex.insert(node.Values[i].first.toCaseFolded(), i);
  }
}
