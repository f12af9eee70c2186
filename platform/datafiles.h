#pragma once

#include <QString>

// The installed data file `name` (tips.ini, schemes.ini, Fotoloom.chm, help pages): looked up
// in the running executable's folder first, then in "../share/fotoloom/" beside it, the folder an
// installation and a build tree both use. Returns the first path that names an existing file, or
// an empty string when neither does. `executableFolder` stands in for the executable's folder in
// tests; empty means the running executable's.
QString FindDataFile(const QString& name, const QString& executableFolder = {});
