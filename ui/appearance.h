#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The few looks the design fixes whatever the desktop's fonts and colours are.

// font at a size in pixels rather than points: for text that must fit boxes the design measures
// in pixels.
QFont PixelSized(QFont font, int pixels);

// font in bold.
QFont Bold(QFont font);

// font underlined.
QFont Underlined(QFont font);

// Fills widget's background with colour (its Window role, painted automatically).
void FillBackground(QWidget* widget, const QColor& colour);

// Writes widget's text, and that of the widgets inside it, in black in every state (the
// WindowText and Text roles): for the light panels whose colour the design fixes, which a dark
// desktop theme would otherwise fill with light text.
void SetBlackText(QWidget* widget);
