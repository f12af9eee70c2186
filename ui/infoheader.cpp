/*
 * Builds the header from new, unparented labels in a new layout; the widget that installs the
 * layout takes them over. The icon keeps to the top and the text takes all the stretch.
 */
#include "infoheader.h"

#include <QHBoxLayout>
#include <QLabel>

QHBoxLayout* MakeInfoHeader(QLabel*& icon, const QString& text) {
  icon = new QLabel;
  icon->setObjectName(QStringLiteral("imgIcon"));
  icon->setFixedSize(32, 32);
  auto* info = new QLabel(text);
  info->setObjectName(QStringLiteral("lblInfo"));
  info->setWordWrap(true);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(icon, 0, Qt::AlignTop);
  header->addWidget(info, 1);
  return header;
}
