#pragma once

#include <QListWidget>
#include <QStringList>

class QDropEvent;

// The photo list: an extended multi-selection list that reports what the main window reacts
// to (clicks, keyboard moves, Insert and Delete, files dropped from the desktop) as signals and
// leaves the decisions to the window.
class TPhotoListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TPhotoListBox(QWidget* parent = nullptr);

 signals:
  // The user clicked the list (on a line or beside the lines) with the left button.
  void mouseClicked();
  // The user moved the focus line or the selection with the keyboard.
  void keyboardMoved();
  void insertPressed();
  void deletePressed();
  // Local files dropped on the list, in the order the drop delivers them.
  void filesDropped(const QStringList& paths);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  QStringList mimeTypes() const override;

 private:
  // Accepts a drag of local files as a copy or a link; false (the event ignored) otherwise.
  static bool acceptAsCopyOrLink(QDropEvent* event);
};
