#pragma once

#include <QByteArray>

class TAlbum;

// The XML album data file of album, as it is saved: the document of albumfileelements.h in UTF-8
// with CR LF line ends, the current product version on the root element. Empty optional values
// (description, home address, a photograph's title and caption, rotation "none") are left out.
// Text reads back as it is, except for characters XML cannot hold (control characters other than
// tab, LF and CR, unpaired surrogates), which are left out. Never fails.
QByteArray AlbumDocument(const TAlbum& album);
