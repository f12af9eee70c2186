#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

struct TSettingsNode;

// The settings store's file: UTF-8 text with a "[key/path]" line before each key's values and one
// "name"="text" line per value. Names and texts escape \\, \", TAB (\t), CR (\r), LF (\n) and
// other control characters (\uXXXX); everything else, non-ASCII included, stands as it is.
// Lines starting with "#" or ";" are comments.

// The tree a store file holds; nullptr when the bytes are not such a file, with error set to
// the reason ("the file is not UTF-8 text", "line N: ...").
std::unique_ptr<TSettingsNode> ParseSettingsFile(const QByteArray& bytes, QString& error);

// The file for root, with a comment header and CR LF line ends.
QByteArray SerializeSettingsFile(const TSettingsNode& root);
