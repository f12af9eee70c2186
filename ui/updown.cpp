/*
 * Two auto-repeating arrow buttons step a clamped position and write it into the buddy edit. Text
 * typed into the buddy moves the position only when it is a number in range. Writing through
 * ShowPosition feeds back through buddyTextChanged as the same valid number.
 */
#include "updown.h"

#include <algorithm>

#include <QLineEdit>
#include <QToolButton>

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), Up_(new QToolButton(this)), Down_(new QToolButton(this)) {
  Up_->setArrowType(Qt::UpArrow);
  Down_->setArrowType(Qt::DownArrow);
  for (QToolButton* button : {Up_, Down_}) {
    // Without focus, the arrow buttons leave the keyboard focus where it was, such as in the edit
    // box.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
  }
  connect(Up_, &QToolButton::clicked, this, [this] { step(1); });
  connect(Down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void TUpDown::SetRange(int minimum, int maximum) {
  Minimum_ = minimum;
  // An inverted range collapses to its minimum: SetRange(5, 2) gives 5..5.
  Maximum_ = std::max(minimum, maximum);
  Position_ = std::clamp(Position_, Minimum_, Maximum_);
}

void TUpDown::SetBuddy(QLineEdit* edit) {
  Buddy_ = edit;
  connect(edit, &QLineEdit::textChanged, this, &TUpDown::buddyTextChanged);
}

void TUpDown::SetPosition(int position) {
  Position_ = std::clamp(position, Minimum_, Maximum_);
  ShowPosition();
}

void TUpDown::ShowPosition() {
  const QString text = QString::number(Position_);
  if (Buddy_ != nullptr && Buddy_->text() != text) Buddy_->setText(text);
}

void TUpDown::resizeEvent(QResizeEvent*) {
  // With a height of 21, the up arrow gets 10 pixels and the down arrow 11.
  const int half = height() / 2;
  Up_->setGeometry(0, 0, width(), half);
  Down_->setGeometry(0, half, width(), height() - half);
}

void TUpDown::buddyTextChanged(const QString& text) {
  bool ok = false;
  // Only plain decimal digits count: no sign, no blanks, nothing after the number.
  const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
    // isDigit accepts digits of other scripts too; the check keeps only 0 to 9.
    return c.isDigit() && c.unicode() < 128;
  });
  const int value = digits ? text.toInt(&ok) : 0;
  // Overflowing text such as "99999999999" leaves ok false. With range 1..10, typing 0 also keeps
  // the last valid position.
  if (ok && value >= Minimum_ && value <= Maximum_) Position_ = value;
}

void TUpDown::step(int amount) {
  // At the maximum, the up arrow clamps back and rewrites the same number.
  SetPosition(Position_ + amount);
}
