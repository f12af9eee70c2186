#pragma once

#include <QIcon>
#include <QStyle>

// The desktop icon theme's icon of that name, or Qt's standard pixmap when the theme has none.
QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback);

// icon as it is when it draws extent x extent pixels (device independent), otherwise its
// largest picture scaled to that size: icons standing side by side then take the same room,
// even where a theme has one of them in small sizes only.
QIcon FullSizedIcon(const QIcon& icon, int extent);
