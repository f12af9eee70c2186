// The about box, driven offscreen with scripted dialogs: its title, and the links the build names
// addresses for.
#include <QLabel>
#include <QPushButton>

#include "testsupport.h"
#include "ui/frmabout.h"
#include "ui/linklabel.h"
#include "uitestsupport.h"

// Each slot works against the fixture's Dialogs, whose OpenedUrls collects, in click order, the
// addresses that the clicked links ask to open.
class ADialogs : public TWindowTest {
  Q_OBJECT

 private slots:
  void aboutBoxShowsTitleAndOpensItsLinks();
  void aboutBoxLeavesOutWhatTheBuildNamesNoAddressFor_data();
  void aboutBoxLeavesOutWhatTheBuildNamesNoAddressFor();
};

void ADialogs::aboutBoxShowsTitleAndOpensItsLinks() {
  // While addresses lives, the build's product addresses are the example ones, and every expected
  // address below follows from them.
  const TScopedProductAddresses addresses(ExampleProductAddresses());
  TfrmAbout about(*Dialogs);
  ShowActive(&about);
  QCOMPARE(about.windowTitle(), QStringLiteral("About Fotoloom"));
  // The title text ends in a space after the version, and QCOMPARE needs that space to match
  // exactly.
  QCOMPARE(Control<QLabel>(&about, "lblTitle")->text(), QStringLiteral("Fotoloom 1.8.2 "));
  QCOMPARE(Control<QLabel>(&about, "lnkWebsite")->text(),
           QStringLiteral("https://fotoloom.example/"));
  // The address is read from the label rather than written out, so the expected mailto address is
  // built from whatever the label shows.
  const QString email = Control<QLabel>(&about, "lnkEmail")->text();
  QVERIFY(email.contains(QLatin1Char('@')));
  // The order of the clicks fixes the order of the expected list: e-mail, then web site, then
  // donations.
  for (const char* link : {"lnkEmail", "lnkWebsite", "lnkDonate"})
    QTest::mouseClick(Control<TLinkLabel>(&about, link), Qt::LeftButton);
  // The e-mail link opens its label text with "mailto:" before it, and the donate link opens the
  // web site with "donate/" appended.
  QCOMPARE(Dialogs->OpenedUrls,
           QList<QUrl>({QUrl(QStringLiteral("mailto:") + email),
                        QUrl(QStringLiteral("https://fotoloom.example/")),
                        QUrl(QStringLiteral("https://fotoloom.example/donate/"))}));
  // Button1 is the button that closes the box.
  QTest::mouseClick(Control<QPushButton>(&about, "Button1"), Qt::LeftButton);
  QVERIFY(!about.isVisible());
}

// Rows name widgets by object name; the e-mail pair and the five web-site and donation widgets are
// shown or hidden as groups.
void ADialogs::aboutBoxLeavesOutWhatTheBuildNamesNoAddressFor_data() {
  QTest::addColumn<QString>("site");
  QTest::addColumn<QString>("email");
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<QStringList>("hidden");
  const QStringList emailRow{"lblEmail", "lnkEmail"};
  const QStringList siteRows{"lblWebPage", "lnkWebsite", "lblDonations", "lblDonationText",
                             "lnkDonate"};
  QTest::newRow("neither") << QString() << QString() << QStringList() << emailRow + siteRows;
  QTest::newRow("e-mail only") << QString() << "author@example.org" << emailRow << siteRows;
  QTest::newRow("web site only") << "https://example.org/" << QString() << siteRows << emailRow;
}

void ADialogs::aboutBoxLeavesOutWhatTheBuildNamesNoAddressFor() {
  QFETCH(QString, site);
  QFETCH(QString, email);
  QFETCH(QStringList, shown);
  QFETCH(QStringList, hidden);
  // The braces hand over the site first and then the e-mail, so an empty QString stands for an
  // address the build does not name.
  const TScopedProductAddresses addresses({site, email});
  TfrmAbout about(*Dialogs);
  ShowActive(&about);
  QCOMPARE(Control<QLabel>(&about, "lblTitle")->text(), QStringLiteral("Fotoloom 1.8.2 "));
  // The author line is shown in every row, whichever addresses are missing.
  QVERIFY(Control<QLabel>(&about, "lblAuthor")->isVisible());
  for (const QString& name : shown)
    QVERIFY2(Control<QWidget>(&about, name.toLatin1())->isVisible(), qPrintable(name));
  for (const QString& name : hidden)
    QVERIFY2(!Control<QWidget>(&about, name.toLatin1())->isVisible(), qPrintable(name));
  // Only visible links are clicked; a hidden one would still be found by Control.
  for (const QString& name : shown) {
    if (name.startsWith(QLatin1String("lnk")))
      QTest::mouseClick(Control<TLinkLabel>(&about, name.toLatin1()), Qt::LeftButton);
  }
  // The count is the number of shown names containing "lnk": 0, 1 and 2 in the three rows, since
  // no "lbl" name contains it.
  QCOMPARE(Dialogs->OpenedUrls.size(), shown.filter(QStringLiteral("lnk")).size());
}

// The moc include at the end is needed because ADialogs, a Q_OBJECT class, is declared in this
// .cpp file.
FOTOLOOM_WINDOW_TEST_MAIN(ADialogs)

#include "aboutbox_test.moc"
