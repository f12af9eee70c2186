/*
 * The photo page writes each control's change straight into the album settings and redraws the
 * photo miniature. The phone-fitting box is the exception: it does not redraw. Fill copies the
 * settings back into the controls and then redraws once.
 */
#include "photopage.h"

#include <iterator>

#include "ui_photopage.h"

namespace {

// cmbPhotoSize's entries in order.
constexpr TPhotoSize kPhotoSizes[] = {TPhotoSize::Small, TPhotoSize::Medium, TPhotoSize::Large,
                                      TPhotoSize::Custom, TPhotoSize::Original};

}  // namespace

TPhotoPage::TPhotoPage(QWidget* parent)
    : TGeneratePage(parent), Ui_(std::make_unique<Ui::TPhotoPage>()) {
  Ui_->setupUi(this);
  connect(Ui_->chkThumbNavigation, &QCheckBox::toggled, this, [this](bool ticked) {
    Edit(Album().Settings().ThumbNavigationBar, ticked);
    refreshPhotoPreview();
  });
  connect(Ui_->chkNavLoop, &QCheckBox::toggled, this, [this](bool ticked) {
    Edit(Album().Settings().NavigateInLoop, ticked);
    refreshPhotoPreview();
  });
  connect(Ui_->rdoAbove, &QRadioButton::clicked, this, [this] {
    // Both radio buttons drive one setting, each from its own checked state: clicking Above stores
    // false, clicking Below stores true.
    Edit(Album().Settings().NavigationBelowPhoto, !Ui_->rdoAbove->isChecked());
    refreshPhotoPreview();
  });
  connect(Ui_->rdoBelow, &QRadioButton::clicked, this, [this] {
    Edit(Album().Settings().NavigationBelowPhoto, Ui_->rdoBelow->isChecked());
    refreshPhotoPreview();
  });
  connect(Ui_->cmbPhotoSize, &QComboBox::activated, this, [this](int entry) {
    // The entry must index kPhotoSizes; an out-of-range entry, such as -1, changes nothing.
    if (entry < 0 || entry >= int(std::size(kPhotoSizes))) return;
    TAlbumSettings& settings = Album().Settings();
    // The album is marked modified only on a real change of size; a repeated choice still reaches
    // SetPhotoSize below.
    if (settings.PhotoSize() != kPhotoSizes[entry]) Album().SetModified();
    // Every choice, Custom too, brings its own dimensions.
    settings.SetPhotoSize(kPhotoSizes[entry]);
    refreshPhotoPreview();
  });
  // The preview shows a desktop page, which this setting leaves as it is.
  connect(Ui_->chkFitPhones, &QCheckBox::toggled, this,
          [this](bool ticked) { Edit(Album().Settings().FitPhoneScreens, ticked); });
}

TPhotoPage::~TPhotoPage() = default;

void TPhotoPage::Fill() {
  const TAlbumSettings& settings = Album().Settings();
  Ui_->chkThumbNavigation->setChecked(settings.ThumbNavigationBar);
  Ui_->chkNavLoop->setChecked(settings.NavigateInLoop);
  if (settings.NavigationBelowPhoto) Ui_->rdoBelow->setChecked(true);
  // EntryOf gives the setting's position in kPhotoSizes, which lists the sizes in the combo box's
  // order.
  Ui_->cmbPhotoSize->setCurrentIndex(EntryOf(kPhotoSizes, settings.PhotoSize()));
  Ui_->chkFitPhones->setChecked(settings.FitPhoneScreens);
  // The explicit redraw covers boxes that already held their value, since toggled fires only on a
  // change.
  refreshPhotoPreview();
}

void TPhotoPage::refreshPhotoPreview() {
  const TAlbumSettings& settings = Album().Settings();
  // Only the colour scheme and the two navigation settings reach the miniature; looping and photo
  // size do not, although their handlers still redraw.
  Ui_->shpPreview2->SetContent(settings.ColourScheme(), settings.ThumbNavigationBar,
                               settings.NavigationBelowPhoto);
}
