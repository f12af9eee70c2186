/*
 * A drop-down that is kept in step with one stored colour, Colour_, and converts between the
 * album's $00BBGGRR integers and QColor. SetColour and every user choice store the colour.
 * showColour then finds or makes the matching entry and selects it. All activations go through
 * entryActivated, which reads the colour from the entry's data or from the dialog service. The key
 * and wheel handlers raise Stepping_ so that merely passing over "Custom..." does not open the
 * dialog.
 */
#include "colourchooser.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QScopedValueRollback>

#include "ui/dialogservice.h"

namespace {

struct TNamedColour {
  const char* Name;
  TColor Colour;
};

// $00BBGGRR.
// The names are translated where they are shown (tr in TColourChooser).
constexpr TNamedColour kColours[] = {
    {QT_TRANSLATE_NOOP("TColourChooser", "Black"), 0x000000},
    {QT_TRANSLATE_NOOP("TColourChooser", "Maroon"), 0x000080},
    {QT_TRANSLATE_NOOP("TColourChooser", "Green"), 0x008000},
    {QT_TRANSLATE_NOOP("TColourChooser", "Olive"), 0x008080},
    {QT_TRANSLATE_NOOP("TColourChooser", "Navy"), 0x800000},
    {QT_TRANSLATE_NOOP("TColourChooser", "Purple"), 0x800080},
    {QT_TRANSLATE_NOOP("TColourChooser", "Teal"), 0x808000},
    {QT_TRANSLATE_NOOP("TColourChooser", "Grey"), 0x808080},
    {QT_TRANSLATE_NOOP("TColourChooser", "Silver"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("TColourChooser", "Red"), 0x0000FF},
    {QT_TRANSLATE_NOOP("TColourChooser", "Lime"), 0x00FF00},
    {QT_TRANSLATE_NOOP("TColourChooser", "Yellow"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("TColourChooser", "Blue"), 0xFF0000},
    {QT_TRANSLATE_NOOP("TColourChooser", "Fuchsia"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("TColourChooser", "Aqua"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("TColourChooser", "White"), 0xFFFFFF},
    {QT_TRANSLATE_NOOP("TColourChooser", "Money Green"), 0xC0DCC0},
    {QT_TRANSLATE_NOOP("TColourChooser", "Sky Blue"), 0xF0CAA6},
    {QT_TRANSLATE_NOOP("TColourChooser", "Cream"), 0xF0FBFF},
    {QT_TRANSLATE_NOOP("TColourChooser", "Medium Grey"), 0xA4A0A0},
};

// Row 0 is "Custom..." and holds no colour data. The named colours start at row 1, or at row 2
// while the extra "Custom" row exists.
constexpr int kCustomDialog = 0;
constexpr int kColourRole = Qt::UserRole;

QIcon Swatch(TColor colour) {
  QPixmap picture(12, 12);
  picture.fill(ToQColor(colour));
  return QIcon(picture);
}

}  // namespace

// Takes the bytes from low to high as red, green and blue: Maroon 0x000080 gives QColor(128, 0,
// 0). Bits above the blue byte are ignored.
QColor ToQColor(TColor colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

TColor FromQColor(const QColor& colour) {
  return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

TColourChooser::TColourChooser(QWidget* parent) : QComboBox(parent) {
  addItem(tr("Custom..."));
  for (const TNamedColour& named : kColours)
    addItem(Swatch(named.Colour), tr(named.Name), QVariant(named.Colour));
  // One more than the 21 rows there are now, so the open list also shows the extra "Custom" row
  // without scrolling.
  setMaxVisibleItems(count() + 1);
  connect(this, &QComboBox::activated, this, &TColourChooser::entryActivated);
  showColour();
}

void TColourChooser::SetColour(TColor colour) {
  Colour_ = colour;
  showColour();
}

void TColourChooser::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      currentIndex() == kCustomDialog) {
    entryActivated(kCustomDialog);
    return;
  }
  // The rollback restores Stepping_ after the base handler returns, so an activation it raises
  // while stepping onto row 0 is ignored by entryActivated.
  const QScopedValueRollback stepping(Stepping_, true);
  QComboBox::keyPressEvent(event);
}

void TColourChooser::wheelEvent(QWheelEvent* event) {
  const QScopedValueRollback stepping(Stepping_, true);
  QComboBox::wheelEvent(event);
}

void TColourChooser::focusOutEvent(QFocusEvent* event) {
  // "Custom..." stepped onto and left without Enter: the box shows the colour in use again.
  if (event->reason() != Qt::PopupFocusReason && currentIndex() == kCustomDialog) showColour();
  QComboBox::focusOutEvent(event);
}

void TColourChooser::entryActivated(int index) {
  TColor chosen = Colour_;
  if (index == kCustomDialog) {
    // Passing over it on the way to another colour must not open the dialog.
    if (Stepping_) return;
    const QColor picked = Dialogs_ ? Dialogs_->PickColour(ToQColor(Colour_)) : QColor();
    // A cancel, or no dialog service at all, leaves row 0 selected, so showColour moves the box
    // back to the stored colour.
    if (!picked.isValid()) {
      showColour();
      return;
    }
    chosen = FromQColor(picked);
  } else {
    // The "Custom" row in row 1 also carries the stored colour as its data, so choosing it emits
    // that same colour again.
    chosen = itemData(index, kColourRole).toInt();
  }
  SetColour(chosen);
  emit colourChosen(chosen);
}

void TColourChooser::showColour() {
  // An unnamed colour has the second entry, "Custom", which goes as soon as the colour has a
  // name again.
  const int first = CustomEntry_ ? 2 : 1;
  int index = -1;
  // Example: with the "Custom" row present and Colour_ set to Red (0x0000FF), the search starts at
  // row 2 and finds Red at row 11; removing row 1 then shifts it to row 10.
  for (int i = first; i < count() && index < 0; ++i)
    if (itemData(i, kColourRole).toInt() == Colour_) index = i;
  if (index >= 0 && CustomEntry_) {
    removeItem(1);
    CustomEntry_ = false;
    --index;
  } else if (index < 0) {
    if (!CustomEntry_) insertItem(1, tr("Custom"));
    CustomEntry_ = true;
    setItemIcon(1, Swatch(Colour_));
    setItemData(1, QVariant(Colour_), kColourRole);
    index = 1;
  }
  setCurrentIndex(index);
}
