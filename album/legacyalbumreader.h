#pragma once

#include <QByteArray>
#include <QString>

class TAlbum;

// Reads data, an album data file of the older INI form at path, into album, which the caller has
// reset (TAlbum's Load): title, settings and photographs. Absent keys and numbers that do not
// parse take their defaults; stored titles and captions win over the photographs' IPTC data.
// Fails only on a "Count" above 100,000 photographs, with "Cannot read album file "PATH". It
// claims N photographs; an album can hold at most 100000.", before any photograph is added.
void ReadLegacyIni(TAlbum& album, const QByteArray& data, const QString& path);

// Whether data, taken as the INI form, has a section of an album file ("Settings" or
// "Photographs"). Never fails.
bool HasLegacyAlbumSection(const QByteArray& data);
