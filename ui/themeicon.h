#pragma once

#include <QIcon>
#include <QStyle>

// The desktop icon theme's icon of that name, or Qt's standard pixmap when the theme has none.
QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback);
