#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;

// The settings dialogs' header: the application icon (imgIcon, 32 x 32, its picture set when the
// dialog is shown) beside an explanation (lblInfo) that wraps. icon receives the icon label.
QHBoxLayout* MakeInfoHeader(QLabel*& icon, const QString& text);
