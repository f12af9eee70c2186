#include "indexpage.h"

#include <iterator>
#include <utility>

#include <QEvent>

#include "ui/indexpreviewgeometry.h"
#include "ui_indexpage.h"

namespace {

// cmbThumbSize's entries in order; "original" has none.
constexpr TPhotoSize kThumbSizes[] = {TPhotoSize::Small, TPhotoSize::Medium, TPhotoSize::Large,
                                      TPhotoSize::Custom};

}  // namespace

TIndexPage::TIndexPage(QWidget* parent)
    : TGeneratePage(parent), Ui_(std::make_unique<Ui::TIndexPage>()) {
  Ui_->setupUi(this);
  for (TUpDown* spinner : {Ui_->udRows, Ui_->udCols}) spinner->SetRange(1, 25);
  Ui_->edtHomepageURL->setText(kHomeUrlPlaceholder);

  // The spinners read their boxes first, so the handlers see the new position.
  Ui_->udRows->SetBuddy(Ui_->edtRows);
  Ui_->udCols->SetBuddy(Ui_->edtCols);
  connect(Ui_->cmbThumbSize, &QComboBox::activated, this, [this](int entry) {
    if (entry < 0 || entry >= int(std::size(kThumbSizes))) return;
    if (Album().Settings().ThumbSize() != kThumbSizes[entry]) Album().SetModified();
    Album().Settings().SetThumbSize(kThumbSizes[entry]);
    refreshIndexPreview();
  });
  connect(Ui_->edtRows, &QLineEdit::textChanged, this, [this] {
    Edit(Album().Settings().ThumbnailRows, Ui_->udRows->Position());
    refreshIndexPreview();
  });
  connect(Ui_->edtCols, &QLineEdit::textChanged, this, [this] {
    Edit(Album().Settings().ThumbnailCols, Ui_->udCols->Position());
    refreshIndexPreview();
  });
  Ui_->edtRows->installEventFilter(this);
  Ui_->edtCols->installEventFilter(this);
  connect(Ui_->chkHomeLink, &QCheckBox::toggled, this, &TIndexPage::homeLinkClicked);
  connect(Ui_->edtHomepageURL, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text != kHomeUrlPlaceholder) Edit(Album().Settings().HomeURL, text);
    refreshIndexPreview();
  });
}

TIndexPage::~TIndexPage() {
  // The boxes may lose the focus while they are being destroyed, with this page half gone.
  Ui_->edtRows->removeEventFilter(this);
  Ui_->edtCols->removeEventFilter(this);
}

void TIndexPage::Fill() {
  const TAlbumSettings& settings = Album().Settings();
  const int entry = EntryOf(kThumbSizes, settings.ThumbSize());
  // "original" has no entry: the box keeps whatever it shows.
  if (entry >= 0) Ui_->cmbThumbSize->setCurrentIndex(entry);
  // The spinners take the album's numbers as they are (the range then holds them to 1..25),
  // and the boxes show the spinners.
  const int rows = settings.ThumbnailRows;
  const int cols = settings.ThumbnailCols;
  Ui_->udRows->SetPosition(rows);
  Ui_->udCols->SetPosition(cols);
  const bool home = !settings.HomeURL.isEmpty();
  Ui_->chkHomeLink->setChecked(home);
  homeLinkClicked();
  Ui_->edtHomepageURL->setText(home ? settings.HomeURL : kHomeUrlPlaceholder);
  refreshIndexPreview();
}

bool TIndexPage::eventFilter(QObject* watched, QEvent* event) {
  // Leaving a rows or columns box shows the number in use, never an invalid one.
  if (event->type() == QEvent::FocusOut) {
    if (watched == Ui_->edtRows) Ui_->udRows->ShowPosition();
    if (watched == Ui_->edtCols) Ui_->udCols->ShowPosition();
  }
  return TGeneratePage::eventFilter(watched, event);
}

void TIndexPage::homeLinkClicked() {
  const bool ticked = Ui_->chkHomeLink->isChecked();
  Ui_->lblHomePageURL->setEnabled(ticked);
  Ui_->edtHomepageURL->setEnabled(ticked);
  if (!ticked) Edit(Album().Settings().HomeURL, QString());
  refreshIndexPreview();
}

void TIndexPage::refreshIndexPreview() {
  const TAlbumSettings& settings = Album().Settings();
  TIndexPreview::TContent content;
  content.Scheme.Assign(settings.ColourScheme());
  content.Title = Album().Title;
  content.Description = Album().Description;
  content.HomeLink = !settings.HomeURL.isEmpty();
  content.Grid =
      IndexPreviewGeometry(settings.ThumbSize(), settings.ThumbnailRows, settings.ThumbnailCols);
  Ui_->shpPreview->SetContent(std::move(content));
}
