/*
 * Builds the about dialog in code: a white title band, a divider, a grid of author and address
 * rows, the donation text, and a bottom row with the donation link and OK. FormCreate runs last in
 * the constructor. It fills in the product name, version, icon and addresses, and hides the rows
 * the build has no address for. Each link click goes to OpenProductLink with the dialog service,
 * which is held by reference.
 */
#include "frmabout.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/productlinks.h"
#include "platform/productinfo.h"
#include "ui/appearance.h"
#include "ui/launcher.h"
#include "ui/linklabel.h"

namespace {

constexpr int kBandHeight = 57;
constexpr int kTitlePixels = 21;

// Sets the object name and hands the label back, so a label can be made, named and placed in one
// expression. FormCreate finds some of these labels by that name.
QLabel* Named(QLabel* label, const char* name) {
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

TfrmAbout::TfrmAbout(TDialogService& dialogs, QWidget* owner) : QDialog(owner), Dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(tr("About Fotoloom"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // The layout below has to fit this fixed 394 by 250 size; the band takes 57 of the 250 pixels.
  setFixedSize(394, 250);

  // The white band with the icon and the title, ended by a line.
  auto* band = new QWidget;
  band->setObjectName(QStringLiteral("pnlBand"));
  band->setFixedHeight(kBandHeight);
  FillBackground(band, Qt::white);
  // The band stays white under any desktop theme, so its text is forced black to stay readable.
  SetBlackText(band);
  imgIcon = Named(new QLabel, "imgIcon");
  imgIcon->setFixedSize(32, 32);
  // Placeholder text; FormCreate replaces it as a whole.
  lblTitle = Named(new QLabel(QStringLiteral("[appname] [appversion]")), "lblTitle");
  lblTitle->setFont(PixelSized(lblTitle->font(), kTitlePixels));
  auto* bandLayout = new QHBoxLayout(band);
  bandLayout->setContentsMargins(14, 0, 14, 0);
  bandLayout->setSpacing(12);
  bandLayout->addWidget(imgIcon);
  bandLayout->addWidget(lblTitle, 1);
  auto* line = new QFrame;
  line->setObjectName(QStringLiteral("shpLine"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  // Stays empty until FormCreate sets the address text.
  lnkEmail = new TLinkLabel(QString());
  lnkEmail->setObjectName(QStringLiteral("lnkEmail"));
  lnkWebsite = new TLinkLabel(QString());
  lnkWebsite->setObjectName(QStringLiteral("lnkWebsite"));
  auto* facts = new QGridLayout;
  facts->setHorizontalSpacing(12);
  facts->setVerticalSpacing(4);
  facts->addWidget(Named(new QLabel(tr("Created by:")), "lblCreatedBy"), 0, 0);
  facts->addWidget(Named(new QLabel(QString::fromUtf16(kAuthorName)), "lblAuthor"), 0, 1);
  facts->addWidget(Named(new QLabel(tr("Email:")), "lblEmail"), 1, 0);
  facts->addWidget(lnkEmail, 1, 1, Qt::AlignLeft);
  facts->addWidget(Named(new QLabel(tr("Web Page:")), "lblWebPage"), 2, 0);
  facts->addWidget(lnkWebsite, 2, 1, Qt::AlignLeft);
  facts->setColumnStretch(1, 1);

  auto* lblDonations = Named(new QLabel(tr("Donations are accepted.")), "lblDonations");
  lblDonations->setFont(Bold(lblDonations->font()));
  auto* lblDonationText =
      Named(new QLabel(tr("If you find Fotoloom useful, please consider a donation; it helps to "
                          "keep the program free and improving.")),
            "lblDonationText");
  lblDonationText->setWordWrap(true);
  lnkDonate = new TLinkLabel(tr("Make a Donation"));
  lnkDonate->setObjectName(QStringLiteral("lnkDonate"));

  auto* Button1 = new QPushButton(tr("OK"));
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lnkDonate, 0, Qt::AlignLeft | Qt::AlignVCenter);
  bottom->addStretch(1);
  bottom->addWidget(Button1);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(14, 10, 14, 10);
  body->setSpacing(6);
  body->addLayout(facts);
  body->addSpacing(6);
  body->addWidget(lblDonations);
  body->addWidget(lblDonationText);
  body->addStretch(1);
  body->addLayout(bottom);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(band);
  layout->addWidget(line);
  layout->addLayout(body, 1);

  connect(Button1, &QPushButton::clicked, this, &TfrmAbout::Button1Click);
  // All three links open through OpenProductLink with the same service. The TProductLink value
  // picks which address opens.
  connect(lnkEmail, &TLinkLabel::clicked, this, &TfrmAbout::lnkEmailClick);
  connect(lnkWebsite, &TLinkLabel::clicked, this, &TfrmAbout::lnkWebsiteClick);
  connect(lnkDonate, &TLinkLabel::clicked, this, &TfrmAbout::lnkDonateClick);

  // This call must stay after the layouts are set on the dialog. Only then are the labels its
  // children, so findChild can return them to FormCreate.
  FormCreate();
}

void TfrmAbout::FormCreate() {
  lnkEmail->setText(ProductAddresses().Email);
  lnkWebsite->setText(ProductLinkUrl(TProductLink::WebSite).toString());
  // Rows whose address the build does not name are left out; the donation page lives on the
  // web site.
  const bool email = HasProductLink(TProductLink::Email);
  const bool site = HasProductLink(TProductLink::WebSite);
  // The email label and link share one visibility flag. Example: a build with a web site but no
  // email address hides the two email widgets and keeps the web page row and every donation
  // widget.
  for (QWidget* row :
       {findChild<QWidget*>(QStringLiteral("lblEmail")), static_cast<QWidget*>(lnkEmail)})
    row->setVisible(email);
  for (QWidget* row :
       {findChild<QWidget*>(QStringLiteral("lblWebPage")), static_cast<QWidget*>(lnkWebsite),
        findChild<QWidget*>(QStringLiteral("lblDonations")),
        findChild<QWidget*>(QStringLiteral("lblDonationText")), static_cast<QWidget*>(lnkDonate)})
    row->setVisible(site);
  // The design-time text is replaced as a whole: product name, blank, version, blank.
  lblTitle->setText(QString::fromUtf16(kProductName) + QLatin1Char(' ') +
                    QString::fromUtf16(kProductVersion) + QLatin1Char(' '));
  // Takes the application's window icon at 32 by 32, the size the label was given.
  imgIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
}

void TfrmAbout::Button1Click() {
  // Closes the dialog with the Accepted result.
  accept();
}

void TfrmAbout::lnkEmailClick() {
  OpenProductLink(Dialogs_, TProductLink::Email);
}

void TfrmAbout::lnkWebsiteClick() {
  OpenProductLink(Dialogs_, TProductLink::WebSite);
}

void TfrmAbout::lnkDonateClick() {
  OpenProductLink(Dialogs_, TProductLink::Donation);
}
