#include "photolistbox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace {

bool HasLocalFiles(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return false;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return true;
  return false;
}

}  // namespace

TPhotoListBox::TPhotoListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setUniformItemSizes(true);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  // Only drops from outside: lines are reordered with Move Up and Move Down.
  setDragDropMode(QAbstractItemView::DropOnly);
  setDefaultDropAction(Qt::CopyAction);
}

void TPhotoListBox::keyPressEvent(QKeyEvent* event) {
  // Whatever the modifier keys.
  switch (event->key()) {
    case Qt::Key_Insert:
      emit insertPressed();
      return;
    case Qt::Key_Delete:
      emit deletePressed();
      return;
    default:
      break;
  }
  const int before = currentRow();
  const QList<QListWidgetItem*> selectedBefore = selectedItems();
  QListWidget::keyPressEvent(event);
  if (currentRow() != before || selectedItems() != selectedBefore) emit keyboardMoved();
}

void TPhotoListBox::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  // After the view has settled the selection, so the window sees the click's outcome.
  if (event->button() == Qt::LeftButton) emit mouseClicked();
}

QStringList TPhotoListBox::mimeTypes() const {
  return {QStringLiteral("text/uri-list")};
}

// The list only refers to the files, so a drag is taken as the copy or link it proposes, else
// as a copy, else as a link; never as a move: a source told that its files moved may delete
// them.
bool TPhotoListBox::acceptAsCopyOrLink(QDropEvent* event) {
  if (!HasLocalFiles(event->mimeData())) {
    event->ignore();
    return false;
  }
  const Qt::DropAction proposed = event->proposedAction();
  if (proposed == Qt::CopyAction || proposed == Qt::LinkAction) {
    event->setDropAction(proposed);
  } else if (event->possibleActions() & Qt::CopyAction) {
    event->setDropAction(Qt::CopyAction);
  } else if (event->possibleActions() & Qt::LinkAction) {
    event->setDropAction(Qt::LinkAction);
  } else {
    event->ignore();
    return false;
  }
  event->accept();
  return true;
}

void TPhotoListBox::dragEnterEvent(QDragEnterEvent* event) {
  acceptAsCopyOrLink(event);
}

void TPhotoListBox::dragMoveEvent(QDragMoveEvent* event) {
  acceptAsCopyOrLink(event);
}

void TPhotoListBox::dropEvent(QDropEvent* event) {
  if (!acceptAsCopyOrLink(event)) return;
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  emit filesDropped(paths);
}
