#pragma once

#include <QByteArray>
#include <QString>

class TAlbum;

// Reads data, the XML album data file at path, into album, which the caller has reset (TAlbum's
// Load). An element that is absent or empty leaves the value that was there; a photograph's file
// name is set before its stored title and caption, which win over the file's IPTC data. Version
// 1.8 files hold multi-line text as plain text instead of "line" children.
//
// Fails with a FotoloomError, the album keeping what was read before the failing element and the
// photograph being read discarded:
// - "Cannot read album file "PATH". Line N: REASON" for a document that is not well-formed, nests
//   deeper than 64, has an element with more than 64 attributes or a document type declaration
//   (N the line of the first byte that is not UTF-8 where that is the fault), followed by " The
//   line starts with "TEXT"." when that line has text;
// - "Cannot read album file "PATH". Its root element "NAME" has no "version" attribute.";
// - "Can't open this album. It may have been saved in a newer version." for a version that sorts
//   after the product's own as bytes;
// - "'TEXT' is not a valid integer value for "NAME" (line N)" (or "boolean"), and "The attribute
//   "width" is missing for "photosize" (line N)", for a settings or layout value;
// - "Can't convert to photo size" and "Can't convert to rotation" for an unknown size or rotation.
void ReadXML(TAlbum& album, const QByteArray& data, const QString& path);
