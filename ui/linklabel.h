#pragma once

#include <QLabel>

// A hyperlink label: blue, underlined, a hand cursor, reachable with Tab (a dotted frame shows
// the focus) and clicked with the mouse or with Space or Enter while it has the focus.
class TLinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TLinkLabel(QWidget* parent = nullptr);
  explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  // pos is where the mouse was clicked, in global coordinates (the label's centre for a key).
  void clicked(const QPoint& pos);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};
