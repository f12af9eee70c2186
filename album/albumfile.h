#pragma once

#include <QByteArray>
#include <QString>

class TAlbum;

// The album data file as a whole: which form a file has, reading it and saving it. TAlbum's Load,
// Save and SaveReplacingFile forward here. The XML form is written by AlbumDocument
// (albumfilewriter.h) and read by ReadXML (albumxmlreader.h); the older INI form is only read, by
// ReadLegacyIni (legacyalbumreader.h).

// Whether data holds the INI form: its first byte, after a UTF-8 byte-order mark, is "[".
// Anything else, an empty file included, is taken for XML.
bool IsLegacyAlbumData(const QByteArray& data);

// Reads the album data file at path into album, which the caller has reset, in the form
// IsLegacyAlbumData tells. Fails with a FotoloomError: the file-reading message of
// ReadRegularFile (platform/files.h) when it is no regular file of at most kMaxAlbumFileBytes or
// cannot be read, otherwise the reader's; the album then holds what was read before the failure.
void ReadAlbumFile(TAlbum& album, const QString& path);

// Writes the XML form of album to path atomically: when writing fails the file that was there
// stays intact and a FotoloomError names the file and the reason.
void WriteAlbumFile(const TAlbum& album, const QString& path);

// WriteAlbumFile for a file the program names itself (the album copy of a generation run):
// whatever stands at path is replaced, a symbolic link included, instead of being written through.
void ReplaceAlbumFile(const TAlbum& album, const QString& path);

// ReplaceAlbumFile, but only when the file there does not already hold exactly these bytes, so
// that an unchanged copy keeps its modification time. Returns true when the file was written.
bool ReplaceAlbumFileIfChanged(const TAlbum& album, const QString& path);
