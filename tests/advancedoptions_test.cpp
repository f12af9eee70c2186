// The advanced options dialog, driven offscreen with scripted dialogs, over a settings store read
// back from disk.
#include <QListWidget>
#include <QPushButton>

#include "album/globalsettings.h"
#include "ui/frmadvancedoptions.h"
#include "uitestsupport.h"

namespace {

// How the dialog is closed: the first two apply the options, the others leave them.
enum class TClosing { OK, Enter, Cancel, Escape, CloseBox };

}  // namespace

// TClosing must be a registered metatype to serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(TClosing)

class ADialogs : public TSettingsDialogTest {
  Q_OBJECT

 private slots:
  void advancedOptionsListsTheOptionsInForce();
  void advancedOptionsApplyOnlyOnOK_data();
  void advancedOptionsApplyOnlyOnOK();
};

// The dialog shows what Settings holds in memory, so values set here but never saved appear
// checked.
void ADialogs::advancedOptionsListsTheOptionsInForce() {
  // Changed earlier in the same run, not yet saved.
  Settings->SequentialNamingConvention = true;
  Settings->UpsizeSmallImages = true;
  TfrmAdvancedOptions dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Advanced Options"));
  auto* list = Control<QListWidget>(&dialog, "lstOptions");
  // Row by row, the list's order: sequential naming is row 2 and upsizing is row 4, the two rows
  // set above and so the two expected to be checked.
  const QStringList texts{"Don't use filenames as the photo titles when no title is specified",
                          "Resize portrait oriented photos along the top edge for larger photos",
                          "Output images and HTML pages using \"photoX\" file naming convention",
                          "Allow HTML markup in titles and captions",
                          "Make small images bigger to fit the desired size"};
  const QList<bool> checked{false, false, true, false, true};
  QCOMPARE(list->count(), texts.size());
  for (int row = 0; row < list->count(); ++row) {
    QCOMPARE(list->item(row)->text(), texts[row]);
    QCOMPARE(list->item(row)->checkState() == Qt::Checked, checked[row]);
  }
  // Closing by the close box applies nothing, so the changes made in memory are not written.
  dialog.close();
}

// Only OK and Enter apply the options; the other three ways of closing must leave both memory and
// disk untouched.
void ADialogs::advancedOptionsApplyOnlyOnOK_data() {
  QTest::addColumn<TClosing>("closeBy");
  QTest::addColumn<bool>("applied");
  QTest::newRow("OK") << TClosing::OK << true;
  QTest::newRow("Enter") << TClosing::Enter << true;
  QTest::newRow("Cancel") << TClosing::Cancel << false;
  QTest::newRow("Escape") << TClosing::Escape << false;
  QTest::newRow("close box") << TClosing::CloseBox << false;
}

void ADialogs::advancedOptionsApplyOnlyOnOK() {
  QFETCH(TClosing, closeBy);
  QFETCH(bool, applied);
  // The template is set before the dialog opens, so a write that OK triggers can be checked for
  // it.
  Settings->SetStylesheetTemplate({"kept"});
  TfrmAdvancedOptions dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  auto* list = Control<QListWidget>(&dialog, "lstOptions");
  // Row 3 is "Allow HTML markup"; its check state reaches Settings->AllowHTML only when the dialog
  // applies.
  list->item(3)->setCheckState(Qt::Checked);
  switch (closeBy) {
    case TClosing::OK:
      QTest::mouseClick(Control<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
      break;
    case TClosing::Cancel:
      QTest::mouseClick(Control<QPushButton>(&dialog, "btnCancel"), Qt::LeftButton);
      break;
    case TClosing::Enter:
      // The focus is on the list, not on a button, so Return must close the dialog and apply from
      // wherever the focus is.
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Return);
      break;
    case TClosing::Escape:
      QTest::keyClick(&dialog, Qt::Key_Escape);
      break;
    case TClosing::CloseBox:
      dialog.close();
      break;
  }
  QVERIFY(!dialog.isVisible());
  QCOMPARE(Settings->AllowHTML, applied);
  // On OK and Enter the options must also reach disk, and on the other three ways they must not.
  QCOMPARE(OptionsWritten(), applied);
  if (applied) {
    // Reread builds a new settings store from what was written, so the checks below see the file,
    // not memory.
    const auto stored = Reread();
    QVERIFY(stored->AllowHTML);
    // A row left unchecked is written unchecked as well.
    QVERIFY(!stored->SuppressFilenameTitles);
    // The template in memory is written with the options.
    QCOMPARE(stored->StylesheetTemplate, QStringList{"kept"});
  }
}

FOTOLOOM_WINDOW_TEST_MAIN(ADialogs)

#include "advancedoptions_test.moc"
