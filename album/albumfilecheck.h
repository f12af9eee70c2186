#pragma once

#include <QString>

// The largest album data file that is read. An album of 100,000 photographs with long captions
// takes some 50 MB; anything far larger is not an album, and reading it would only fill memory.
inline constexpr qint64 kMaxAlbumFileBytes = qint64{256} * 1024 * 1024;

// Whether path holds an album data file of either form, judged from its start: XML whose root
// element is "fotoloom" with a "version" attribute, or the INI form with a "Settings" or
// "Photographs" section. Anything else (a photograph, another program's file, an empty file, a
// pipe or device) is not, so replacing it would destroy something that is no album. Never
// fails: a file that cannot be read is no album file either.
bool IsAlbumFile(const QString& path);
