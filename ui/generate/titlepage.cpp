/*
 * The title page edits the album's title and description. The album keeps the description with CR
 * LF line ends and the editor shows it with LF ends; each direction compares before writing, so
 * equal text is left alone.
 */
#include "titlepage.h"

#include "platform/text.h"
#include "ui_titlepage.h"

TTitlePage::TTitlePage(QWidget* parent)
    : TGeneratePage(parent), Ui_(std::make_unique<Ui::TTitlePage>()) {
  Ui_->setupUi(this);
  connect(Ui_->edtTitle, &QLineEdit::textChanged, this,
          [this](const QString& text) { Edit(Album().Title, text); });
  connect(Ui_->mmoDescription, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = Ui_->mmoDescription->toPlainText();
    // The comparison is made on the LF form, so text that differs only in its line ends is not
    // written back.
    if (CrLfToLf(Album().Description) != text) Edit(Album().Description, LfToCrLf(text));
  });
}

TTitlePage::~TTitlePage() = default;

void TTitlePage::Fill() {
  Ui_->edtTitle->setText(Album().Title);
  const QString description = CrLfToLf(Album().Description);
  if (Ui_->mmoDescription->toPlainText() != description)
    Ui_->mmoDescription->setPlainText(description);
}
