#pragma once

#include <QString>

// Creates folder with every missing parent folder, like `mkdir -p`. Returns an empty string on
// success (also when the folder was already there), otherwise why it could not be made: either
// ""PATH" is a file, not a folder." for the first part of the path that stands in the way, or
// the system's reason for the part that could not be created ("Permission denied", ...).
QString MakeFolderPath(const QString& folder);
