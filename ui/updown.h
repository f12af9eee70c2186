#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrow buttons tied to an edit box that holds a whole number within a range. The
// position is the number in the box while the box holds a valid one, otherwise the last valid
// number; the arrows step the position by one within the range and write it into the box.
class TUpDown : public QWidget {
  Q_OBJECT

 public:
  // The range starts as 0..0; SetRange gives the real one.
  explicit TUpDown(QWidget* parent = nullptr);

  // The numbers the position may take; the position is held within them.
  void SetRange(int minimum, int maximum);

  // Ties the arrows to edit; from then on every change of its text is read. Call before anyone
  // else connects to edit's textChanged, so they see the position already updated.
  void SetBuddy(QLineEdit* edit);

  int Position() const { return Position_; }
  // Sets the position, clamped to the range, and writes it into the edit box.
  void SetPosition(int position);
  // Writes the position into the edit box, so that it never keeps showing an invalid number.
  void ShowPosition();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buddyTextChanged(const QString& text);
  void step(int amount);

  int Minimum_ = 0;
  int Maximum_ = 0;
  int Position_ = 0;
  QLineEdit* Buddy_ = nullptr;
  QToolButton* Up_;
  QToolButton* Down_;
};
