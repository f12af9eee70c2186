#pragma once

#include <QColor>
#include <QComboBox>

#include "album/colorscheme.h"

class TDialogService;

// A colour of an album ($00BBGGRR) as Qt's colour, and back.
QColor ToQColor(TColor colour);
TColor FromQColor(const QColor& colour);

// A drop-down list of colours by name: "Custom..." at the top, which opens the system colour
// dialog, then the sixteen standard colours and four extras (money green, sky blue, cream,
// medium grey). A colour that is none of these shows as one more entry, "Custom", under
// "Custom...". Stepping onto "Custom..." with the arrow keys, Home, End, the page keys or the
// mouse wheel only shows it; Enter on it, or choosing it from the open list, opens the dialog.
class TColourChooser : public QComboBox {
  Q_OBJECT

 public:
  explicit TColourChooser(QWidget* parent = nullptr);

  // The service that shows the colour dialog (not owned, must outlive the box); until one is
  // set, "Custom..." opens nothing and the box keeps its colour.
  void SetDialogs(TDialogService* dialogs) { Dialogs_ = dialogs; }

  TColor Colour() const { return Colour_; }
  // Shows colour; not a user change, so colourChosen is not emitted.
  void SetColour(TColor colour);

 signals:
  // The user chose a colour, from the list or the colour dialog.
  void colourChosen(TColor colour);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void entryActivated(int index);
  void showColour();

  TDialogService* Dialogs_ = nullptr;
  TColor Colour_ = 0;
  bool CustomEntry_ = false;
  // True while a key or the wheel steps through the entries of the closed list.
  bool Stepping_ = false;
};
