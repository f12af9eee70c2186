// The wizard's controls: where they stand and what they are called.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "ui/colourchooser.h"
#include "ui/colourpreview.h"
#include "ui/frmgenerate.h"
#include "ui/indexpreview.h"
#include "ui/linklabel.h"
#include "ui/photopagepreview.h"
#include "ui/themeicon.h"
#include "ui/updown.h"

namespace {

// Every page fills the same area, below the 64 px header and its rule and above the rule at 336:
// 72 + 257 = 329.
constexpr int kPageLeft = 8;
constexpr int kPageTop = 72;
constexpr int kPageWidth = 497;
constexpr int kPageHeight = 257;

// Sets the object name only when one is given, and returns the widget with its own type so callers
// can keep using it.
template <typename T>
T* Place(T* widget, const char* name, int x, int y, int width, int height) {
  if (name != nullptr) widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(x, y, width, height);
  return widget;
}

QLabel* Text(QWidget* parent, const QString& text, int x, int y, int width, int height,
             bool wrap = false) {
  auto* label = Place(new QLabel(text, parent), nullptr, x, y, width, height);
  label->setWordWrap(wrap);
  // Wrapped text starts at the top of its box, while a single line is centred vertically.
  label->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
  return label;
}

QFrame* Rule(QWidget* parent, int y) {
  // Spans the full 512 px client width as a 2 px sunken line.
  auto* rule =
      Place(new QFrame(parent), nullptr, 0, y, TfrmGenerate::DesignClientSize().width(), 2);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  return rule;
}

// Takes the font by value, so the caller's font is unchanged. A pixel size of 0 keeps the original
// size.
QFont Bold(QFont font, int pixels = 0) {
  font.setBold(true);
  if (pixels > 0) font.setPixelSize(pixels);
  return font;
}

// A square label holding the icon drawn at that size.
QLabel* Picture(QWidget* parent, const QIcon& icon, int x, int y, int size) {
  auto* picture = Place(new QLabel(parent), nullptr, x, y, size, size);
  picture->setPixmap(icon.pixmap(size, size));
  return picture;
}

}  // namespace

void TfrmGenerate::createControls() {
  createHeader();
  // Listed in TPage order, so index i is page number i + 1.
  QWidget* const pages[] = {createTitlePage(),   createColourPage(), createIndexPage(),
                            createPhotoPage(),   createOutputPage(), createGeneratingPage(),
                            createFinishedPage()};
  const char* const names[] = {"pnlTitlePage",   "pnlColourPage", "pnlIndexPage",
                               "pnlPhotoPage",   "pnlOutputPage", "pnlGeneratingPage",
                               "pnlFinishedPage"};
  for (int i = 0; i < FinishedPage; ++i) {
    Place(pages[i], names[i], kPageLeft, kPageTop, kPageWidth, kPageHeight);
    // The "tag" property holds the page number, 1 to 7.
    pages[i]->setProperty("tag", i + 1);
    pnlPages[i] = pages[i];
  }

  // The buttons at 344 are 25 px tall and end at 369, inside the 377 px client height.
  Rule(this, 336);
  const int buttonTop = 344;
  btnCancel = Place(new QPushButton(tr("&Cancel"), this), "btnCancel", 8, buttonTop, 81, 25);
  // Previous (248–329) and Next (330–411) sit side by side. Finish ends at 504, leaving 8 px to
  // the dialog's edge.
  btnPrevious =
      Place(new QPushButton(tr("<< &Previous"), this), "btnPrevious", 248, buttonTop, 81, 25);
  btnNext = Place(new QPushButton(tr("&Next  >>"), this), "btnNext", 330, buttonTop, 81, 25);
  btnFinish = Place(new QPushButton(tr("&Finish"), this), "btnFinish", 423, buttonTop, 81, 25);
  // Enter advances the wizard. The other buttons lose auto-default so that focusing them does not
  // take Enter from Next.
  btnNext->setDefault(true);
  for (QPushButton* button : {btnCancel, btnPrevious, btnFinish}) button->setAutoDefault(false);
}

QWidget* TfrmGenerate::createHeader() {
  // A 64 px white band with black text across the top.
  auto* header = Place(new QWidget(this), "pnlHeader", 0, 0, DesignClientSize().width(), 64);
  header->setAutoFillBackground(true);
  QPalette palette = header->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  header->setPalette(palette);
  // The text spans x 16–433, and the 56 px image stands at 440–496, centred vertically as (64 −
  // 56) / 2 = 4.
  Text(header,
       tr("Use the \"Next\" and \"Previous\" buttons below to further customize your photo "
          "album. When you are satisfied with your selections, click \"Finish\" to begin the "
          "generation process."),
       16, 8, 417, 48, true)
      ->setObjectName(QStringLiteral("lblHeader"));
  Picture(header, QIcon(QStringLiteral(":/icons/fotoloom.svg")), 440, 4, 56)
      ->setObjectName(QStringLiteral("imgHeader"));
  // Parented to the dialog rather than the header, so the rule lies along the header's bottom
  // edge.
  Rule(this, 64);
  return header;
}

QWidget* TfrmGenerate::createTitlePage() {
  auto* page = new QWidget(this);
  auto* lblTitle = Text(page, tr("Album &Title: "), 0, 4, 300, 16);
  edtTitle = Place(new QLineEdit(page), "edtTitle", 0, 22, kPageWidth, 21);
  auto* lblDescription = Text(page, tr("Album &Description:"), 0, 54, 300, 16);
  mmoDescription = Place(new QPlainTextEdit(page), "mmoDescription", 0, 72, kPageWidth, 180);
  // Tab moves focus out of the description instead of typing a tab character.
  mmoDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoDescription->setTabChangesFocus(true);
  // The buddies let the labels' mnemonics move focus to their fields.
  lblTitle->setBuddy(edtTitle);
  lblDescription->setBuddy(mmoDescription);
  return page;
}

QWidget* TfrmGenerate::createColourPage() {
  auto* page = new QWidget(this);
  Text(page,
       tr("You can customize the mood of your album by selecting and modifying a colour scheme "
          "below."),
       0, 0, kPageWidth, 30, true);
  Text(page, tr("Colour Scheme:"), 0, 34, 200, 16);
  cmbSchemes = Place(new QComboBox(page), "cmbSchemes", 0, 52, 180, 22);
  // Names can be typed without being added as items or completed from the list.
  cmbSchemes->setEditable(true);
  cmbSchemes->setInsertPolicy(QComboBox::NoInsert);
  cmbSchemes->setCompleter(nullptr);
  cmbSchemes->setMaxVisibleItems(16);
  btnSaveScheme = Place(new QPushButton(tr("Save"), page), "btnSaveScheme", 186, 51, 64, 24);
  btnDelete = Place(new QPushButton(tr("Delete"), page), "btnDelete", 256, 51, 64, 24);
  for (QPushButton* button : {btnSaveScheme, btnDelete}) button->setAutoDefault(false);

  // Each entry holds the member to fill, its object name and its label caption.
  const std::tuple<TColourChooser**, const char*, QString> choosers[] = {
      {&colPage, "colPage", tr("P&age Colour:")},
      {&colText, "colText", tr("T&ext Colour:")},
      {&colLink, "colLink", tr("&Link Colour:")},
      {&colActiveLink, "colActiveLink", tr("&Hover Link Colour:")}};
  // Rows fall at 88, 120, 152 and 184. Each label sits 3 px lower so it lines up with its 22 px
  // chooser.
  int top = 88;
  for (const auto& [chooser, name, caption] : choosers) {
    auto* label = Text(page, caption, 0, top + 3, 110, 16);
    *chooser = Place(new TColourChooser(Dialogs_, page), name, 112, top, 160, 22);
    label->setBuddy(*chooser);
    top += 32;
  }
  shpColourPreview =
      Place(new TColourPreview(page), "shpColourPreview", kPageWidth - 145 - 8, 52, 145, 193);
  return page;
}

QWidget* TfrmGenerate::createIndexPage() {
  auto* page = new QWidget(this);
  // Sized to the preview's page plus a scroll bar on each axis.
  shpPreview = Place(new TIndexPreview(page), "shpPreview", 8, 24,
                     TIndexPreview::kPageWidth + TIndexPreview::kScrollBar,
                     TIndexPreview::kPageHeight + TIndexPreview::kScrollBar);
  // The text and controls use x 184 onward, a width of 497 − 184 = 313.
  const int left = 184;
  const int width = kPageWidth - left;
  Text(page,
       tr("The index contains clickable \"thumbnails\" of each photograph in your album. If you "
          "have lots of photos, the index may be split into many pages."),
       left, 24, width, 48, true);
  auto* lblThumbSize = Text(page, tr("Thumbnail &Size:"), left, 86, 100, 16);
  cmbThumbSize = Place(new QComboBox(page), "cmbThumbSize", left + 104, 83, 140, 22);
  cmbThumbSize->addItems({tr("Small"), tr("Medium"), tr("Large"), tr("Extra Large")});
  // Starts with no thumbnail size selected.
  cmbThumbSize->setCurrentIndex(-1);
  lblThumbSize->setBuddy(cmbThumbSize);

  auto* lblRows = Text(page, tr("&Rows:"), left, 118, 100, 16);
  edtRows = Place(new QLineEdit(page), "edtRows", left + 104, 115, 40, 22);
  // Each spinner sits right after its 40 px edit, at left + 144.
  udRows = Place(new TUpDown(1, 25, page), "udRows", left + 144, 115, 16, 22);
  auto* lblCols = Text(page, tr("&Columns:"), left, 148, 100, 16);
  edtCols = Place(new QLineEdit(page), "edtCols", left + 104, 145, 40, 22);
  udCols = Place(new TUpDown(1, 25, page), "udCols", left + 144, 145, 16, 22);
  lblRows->setBuddy(edtRows);
  lblCols->setBuddy(edtCols);

  chkHomeLink = Place(new QCheckBox(tr("Include &link back to home page"), page), "chkHomeLink",
                      left, 184, width, 20);
  lblHomePageURL = Text(page, tr("&URL:"), left + 18, 213, 40, 16);
  lblHomePageURL->setObjectName(QStringLiteral("lblHomePageURL"));
  // Width 313 − 56 − 8 = 249, so the field ends at 489, 8 px short of the page edge.
  edtHomepageURL = Place(new QLineEdit(page), "edtHomepageURL", left + 56, 210, width - 56 - 8, 22);
  lblHomePageURL->setBuddy(edtHomepageURL);
  lblHomePageURL->setEnabled(false);
  edtHomepageURL->setEnabled(false);
  edtHomepageURL->setText(QStringLiteral("http://"));
  return page;
}

QWidget* TfrmGenerate::createPhotoPage() {
  auto* page = new QWidget(this);
  shpPreview2 = Place(new TPhotoPagePreview(page), "shpPreview2", 8, 24,
                      TPhotoPagePreview::kPageWidth, TPhotoPagePreview::kPageHeight);
  const int left = 184;
  const int width = kPageWidth - left;
  Text(page,
       tr("The photograph page displays a large photograph and your title and caption, as well "
          "as navigational links."),
       left, 24, width, 48, true);
  chkThumbNavigation = Place(new QCheckBox(tr("Display Thumbnail Navigation Bar"), page),
                             "chkThumbNavigation", left, 80, width, 20);
  // Defaults: the thumbnail navigation bar is on, and navigation controls are above the photo. The
  // two radio buttons share a parent, so checking one unchecks the other.
  chkThumbNavigation->setChecked(true);
  chkNavLoop =
      Place(new QCheckBox(tr("Navigate in &Loop"), page), "chkNavLoop", left, 102, width, 20);
  rdoAbove = Place(new QRadioButton(tr("Display Navigation Controls Above Photo"), page),
                   "rdoAbove", left, 134, width, 20);
  rdoBelow = Place(new QRadioButton(tr("Display Navigation Controls Below Photo"), page),
                   "rdoBelow", left, 156, width, 20);
  rdoAbove->setChecked(true);
  Text(page, tr("Photo Size:"), left, 190, width, 16);
  cmbPhotoSize = Place(new QComboBox(page), "cmbPhotoSize", left, 208, 200, 22);
  // The five sizes run from index 0 (Small) to 4 (Original Size).
  cmbPhotoSize->addItems({tr("Small (320 x 240)"), tr("Medium (640 x 480)"),
                          tr("Large (800 x 600)"), tr("Extra Large (1024 x 768)"),
                          tr("Original Size")});
  chkFitPhones = Place(new QCheckBox(tr("Fit pages to phone &screens"), page), "chkFitPhones", left,
                       236, width, 20);
  return page;
}

QWidget* TfrmGenerate::createOutputPage() {
  auto* page = new QWidget(this);
  Text(page,
       tr("Congratulations! You're ready to start generating your album. Please select the "
          "folder in which you would like the album to be generated, and click Finish to begin "
          "the generation process. "),
       0, 4, kPageWidth, 46, true);
  auto* lblFolder = Text(page, tr("Output &Folder:"), 0, 56, 200, 16);
  // The edit is 385 px wide, and the button at 393 ends at 497, leaving an 8 px gap between them.
  edtOutputDirectory =
      Place(new QLineEdit(page), "edtOutputDirectory", 0, 75, kPageWidth - 112, 23);
  btnSelectFolder = Place(new QPushButton(tr("&Select Folder"), page), "btnSelectFolder",
                          kPageWidth - 104, 74, 104, 25);
  btnSelectFolder->setIcon(ThemeIcon(QStringLiteral("folder-open"), QStyle::SP_DirOpenIcon));
  btnSelectFolder->setAutoDefault(false);
  lblFolder->setBuddy(edtOutputDirectory);

  chkUpdateOnlyChanged = Place(new QCheckBox(tr("&Update only what changed"), page),
                               "chkUpdateOnlyChanged", 0, 104, kPageWidth, 20);
  chkUpdateOnlyChanged->setToolTip(
      tr("Writes only the files that differ from those the last update left in this folder, "
         "and removes the files of that update that the album no longer has."));
  chkSkipUnreadable = Place(new QCheckBox(tr("S&kip photographs that cannot be read"), page),
                            "chkSkipUnreadable", 0, 126, kPageWidth, 20);
  chkSkipUnreadable->setToolTip(
      tr("Gives such a photograph its page without an image and goes on; the finished page "
         "lists them."));

  // At 154 and 100 px tall, the panel ends at 254, inside the 257 px page. It starts hidden.
  auto* panel = Place(new QFrame(page), "pnlOverwrite", 0, 154, kPageWidth, 100);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  // A pale warm background sets the warning apart from the page.
  palette.setColor(QPalette::Window, QColor(255, 251, 240));
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  panel->setPalette(palette);
  Picture(panel, style()->standardIcon(QStyle::SP_MessageBoxWarning), 10, 10, 32);
  auto* warning = Text(panel, tr("Warning"), 52, 8, 200, 16);
  warning->setFont(Bold(font()));
  Text(panel,
       tr("The folder you've selected already exists. Files inside this folder may be "
          "overwritten during the album generation process."),
       52, 26, kPageWidth - 64, 40, true);
  // Parented to the panel, so it hides and shows with it.
  chkDoNotOverwritePhotos =
      Place(new QCheckBox(tr("Do &not overwrite photos in this folder"), panel),
            "chkDoNotOverwritePhotos", 52, 70, kPageWidth - 64, 20);
  pnlOverwrite = panel;
  pnlOverwrite->hide();
  return page;
}

QWidget* TfrmGenerate::createGeneratingPage() {
  auto* page = new QWidget(this);
  // (497 − 417) / 2 = 40 centres the bars and their captions.
  const int left = (kPageWidth - 417) / 2;
  Text(page, tr("Preparing Photographs..."), left, 64, 417, 16);
  pbImageProgress = Place(new QProgressBar(page), "pbImageProgress", left, 84, 417, 18);
  Text(page, tr("Creating Pages..."), left, 128, 417, 16);
  pbPageProgress = Place(new QProgressBar(page), "pbPageProgress", left, 148, 417, 18);
  for (QProgressBar* bar : {pbImageProgress, pbPageProgress}) {
    // A range of 0 to 0 shows each bar as busy until a real range is given.
    bar->setRange(0, 0);
    bar->setValue(0);
    bar->setTextVisible(false);
  }
  lblGenerationStopped =
      Text(page,
           tr("The generation stopped because of the error. The files written before it stay in "
              "the output folder."),
           left, 186, 417, 40, true);
  lblGenerationStopped->setObjectName(QStringLiteral("lblGenerationStopped"));
  lblGenerationStopped->setFont(Bold(font()));
  // The stopped notice stays hidden until a step fails.
  lblGenerationStopped->hide();
  return page;
}

QWidget* TfrmGenerate::createFinishedPage() {
  auto* page = new QWidget(this);
  auto* completed = Text(page, tr("Web Album Completed!"), 0, 4, kPageWidth, 26);
  completed->setAlignment(Qt::AlignCenter);
  // Bold at 16 px.
  completed->setFont(Bold(font(), 16));
  // The buttons stand centred one above the other; showRunReport moves them to the left when
  // the report stands beside them.
  const int buttonLeft = (kPageWidth - 169) / 2;
  Button1 =
      Place(new QPushButton(tr("View Finished Album"), page), "Button1", buttonLeft, 40, 169, 25);
  btnOpenFolder = Place(new QPushButton(tr("Open Output Folder"), page), "btnOpenFolder",
                        buttonLeft, 70, 169, 25);
  Button2 =
      Place(new QPushButton(tr("Close This Window"), page), "Button2", buttonLeft, 100, 169, 25);
  for (QPushButton* button : {Button1, btnOpenFolder, Button2}) button->setAutoDefault(false);
  // Starts at x 181 and spans 40–125, the same rows as the three buttons. It stays hidden until
  // there is a report to show.
  mmoRunReport = Place(new QPlainTextEdit(page), "mmoRunReport", 181, 40, kPageWidth - 181, 85);
  mmoRunReport->setReadOnly(true);
  mmoRunReport->setTabChangesFocus(true);
  mmoRunReport->hide();

  // The help box spans x 40–457 and y 136–252.
  auto* box = Place(new QFrame(page), "pnlHelp", 40, 136, kPageWidth - 80, 116);
  box->setFrameShape(QFrame::Box);
  box->setFrameShadow(QFrame::Sunken);
  box->setAutoFillBackground(true);
  box->setBackgroundRole(QPalette::Base);
  Picture(box, ThemeIcon(QStringLiteral("help-browser"), QStyle::SP_MessageBoxQuestion), 12, 12,
          32);
  auto* extra = Text(box, tr("Need extra help?"), 56, 10, 300, 18);
  extra->setFont(Bold(font()));
  // Each entry holds the member to fill, its object name and its caption.
  const std::pair<TLinkLabel**, std::pair<const char*, QString>> links[] = {
      {&lnkHowToUpload, {"lnkHowToUpload", tr("How do I upload this album to my website?")}},
      {&lnkGetAWebsite, {"lnkGetAWebsite", tr("How do I get my own website?")}},
      {&lnkAdditionalHelp,
       {"lnkAdditionalHelp", tr("Where can I get my other questions answered?")}}};
  // The links fall at rows 34, 58 and 82.
  int top = 34;
  for (const auto& [link, text] : links) {
    *link = Place(new TLinkLabel(text.second, box), text.first, 56, top, 300, 18);
    top += 24;
  }
  return page;
}
