#include "frmstylesheet.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "album/globalsettings.h"
#include "album/stylesheetfile.h"
#include "platform/files.h"
#include "platform/lines.h"
#include "ui/dialogservice.h"
#include "ui/errorhandler.h"
#include "ui/infoheader.h"

TfrmStylesheet::TfrmStylesheet(TGlobalSettings& settings, TDialogService& dialogs, QWidget* owner)
    : QDialog(owner), Settings_(settings), Dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmStylesheet"));
  setWindowTitle(tr("Stylesheet Template"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  resize(472, 378);

  QHBoxLayout* top = MakeInfoHeader(
      imgIcon, tr("This stylesheet template determines the overall style of your album. It is not "
                  "recommended that you alter this stylesheet."));

  mmoStylesheet = new QPlainTextEdit;
  mmoStylesheet->setObjectName(QStringLiteral("mmoStylesheet"));
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setFamilies({QStringLiteral("Courier New"), fixed.family()});
  fixed.setStyleHint(QFont::TypeWriter);
  mmoStylesheet->setFont(fixed);
  // Declarations are indented by one tab; four columns keep long ones in view.
  mmoStylesheet->setTabStopDistance(4 * QFontMetricsF(fixed).horizontalAdvance(QLatin1Char(' ')));
  mmoStylesheet->setTabChangesFocus(false);
  mmoStylesheet->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmoStylesheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoStylesheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoStylesheet->installEventFilter(this);

  const auto button = [](const QString& text, const char* name) {
    auto* made = new QPushButton(text);
    made->setObjectName(QString::fromLatin1(name));
    return made;
  };
  auto* Button2 = button(tr("Open"), "Button2");
  auto* Button3 = button(tr("Save to File"), "Button3");
  auto* Button1 = button(tr("Default"), "Button1");
  btnOK = button(tr("OK"), "btnOK");
  btnOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button2);
  buttons->addWidget(Button3);
  buttons->addWidget(Button1);
  buttons->addStretch(1);
  buttons->addWidget(btnOK);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(mmoStylesheet, 1);
  layout->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, [this] { command(&TfrmStylesheet::btnOKClick); });
  connect(Button1, &QPushButton::clicked, this, [this] { command(&TfrmStylesheet::Button1Click); });
  connect(Button2, &QPushButton::clicked, this, [this] { command(&TfrmStylesheet::Button2Click); });
  connect(Button3, &QPushButton::clicked, this, [this] { command(&TfrmStylesheet::Button3Click); });

  FormCreate();
}

QString TfrmStylesheet::StylesheetFilter() {
  return tr("Cascading Style Sheets (*.css);;All Files (*)");
}

void TfrmStylesheet::command(void (TfrmStylesheet::*handler)()) {
  RunGuarded(Dialogs_, [this, handler] { (this->*handler)(); });
}

void TfrmStylesheet::FormCreate() {
  setEditorLines(Settings_.StylesheetTemplate);
}

QStringList TfrmStylesheet::EditorLines() const {
  // A line break at the end of the text ends the last line, as in any text file; it does not
  // start another, empty one.
  return SplitLines(mmoStylesheet->toPlainText());
}

void TfrmStylesheet::setEditorLines(const QStringList& lines) {
  // A last empty line needs a line break of its own to be read back (see EditorLines), so that
  // opening and closing the editor gives back the template unchanged.
  QString text = lines.join(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) text += QLatin1Char('\n');
  mmoStylesheet->setPlainText(text);
}

void TfrmStylesheet::mmoStylesheetExit() {
  Settings_.SetStylesheetTemplate(EditorLines());
}

bool TfrmStylesheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mmoStylesheet && event->type() == QEvent::FocusOut) mmoStylesheetExit();
  return QDialog::eventFilter(watched, event);
}

void TfrmStylesheet::showEvent(QShowEvent* event) {
  // FormShow; a dialog shown again is closed again in full.
  Closing_ = false;
  imgIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  QDialog::showEvent(event);
}

void TfrmStylesheet::keyPressEvent(QKeyEvent* event) {
  // Without a Cancel button there is nothing for Escape to do; it must not pass for a cancel
  // when closing keeps and writes the text.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmStylesheet::done(int result) {
  if (!Closing_) {
    // FormClose; a store that refuses the write is reported, and the dialog closes all the same.
    Closing_ = true;
    RunGuarded(Dialogs_, [this] {
      mmoStylesheetExit();
      Settings_.Save();
    });
  }
  QDialog::done(result);
}

void TfrmStylesheet::btnOKClick() {
  accept();
}

void TfrmStylesheet::Button1Click() {
  // Pressing the button moves the focus out of the editor, which takes its text over first;
  // done here too so that a keyboard shortcut does the same.
  mmoStylesheetExit();
  if (!Dialogs_.AskYesNo(tr("This will reset the stylesheet to its default value. Are you sure "
                            "you want to do this?")))
    return;
  Settings_.LoadDefaultStylesheet();
  setEditorLines(Settings_.StylesheetTemplate);
}

void TfrmStylesheet::Button2Click() {
  mmoStylesheetExit();
  const QString path = Dialogs_.OpenFileName(StylesheetFilter(), {});
  if (path.isEmpty()) return;
  setEditorLines(ReadStylesheetFile(path));
}

void TfrmStylesheet::Button3Click() {
  mmoStylesheetExit();
  const QString path = Dialogs_.SaveFileNameAskingOverwrite(StylesheetFilter());
  if (path.isEmpty()) return;
  WriteTextFile(path, EditorLines());
}
