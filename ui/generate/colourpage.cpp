/*
 * Connects the colour page's controls to the scheme library. Each user action (choosing a list
 * entry, typing a name, saving, deleting, recolouring) goes to the library together with the
 * album's colour scheme, and the page then shows the library's state again. showSchemes rebuilds
 * the combo box and the four choosers from that state, and refreshColourPreview passes the
 * choosers' colours to the preview. Fill first has the library show the album's scheme.
 */
#include "colourpage.h"

#include <utility>

#include <QLineEdit>

#include "desktop/colourschemelibrary.h"
#include "ui/dialogservice.h"
#include "ui/errorhandler.h"
#include "ui_colourpage.h"

TColourPage::TColourPage(QWidget* parent)
    : TGeneratePage(parent), Ui_(std::make_unique<Ui::TColourPage>()) {
  Ui_->setupUi(this);
  // Without a completer, typed text is not completed to an existing entry's name, so Rename gets
  // exactly what was typed.
  Ui_->cmbSchemes->setCompleter(nullptr);

  // The scheme library does the work; the page shows its state afterwards.
  // An editable combo box chooses the entry whose name the user typed when the box loses the
  // focus or Enter is pressed, and reports that as a choice; here typing only names the album's
  // scheme, and only a choice from the drop-down list may replace the colours.
  QObject::disconnect(Ui_->cmbSchemes->lineEdit(), &QLineEdit::editingFinished, Ui_->cmbSchemes,
                      nullptr);
  // activated fires only on a user's choice, not on the setCurrentIndex call in showSchemes, so
  // redrawing never picks again.
  connect(Ui_->cmbSchemes, &QComboBox::activated, this, [this](int entry) {
    Schemes().Pick(entry, Album().Settings().ColourScheme());
    Album().SetModified();
    showSchemes();
  });
  // textEdited, unlike textChanged, is not emitted by setEditText, so showSchemes does not trigger
  // a rename.
  connect(Ui_->cmbSchemes->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    Schemes().Rename(text, Album().Settings().ColourScheme());
    Album().SetModified();
  });
  connect(Ui_->btnSaveScheme, &QPushButton::clicked, this, [this] {
    // A failed save is reported and the list is still redrawn from whatever the library now holds.
    RunGuarded(Dialogs(),
               [this] { Schemes().SaveScheme(Album().Settings().ColourScheme(), Dialogs()); });
    showSchemes();
  });
  connect(Ui_->btnDelete, &QPushButton::clicked, this, [this] {
    RunGuarded(Dialogs(),
               [this] { Schemes().DeleteScheme(Album().Settings().ColourScheme(), Dialogs()); });
    showSchemes();
  });
  const std::pair<TColourChooser*, TSchemeColour> choosers[] = {
      {Ui_->colPage, TSchemeColour::Page},
      {Ui_->colText, TSchemeColour::Text},
      {Ui_->colLink, TSchemeColour::Link},
      {Ui_->colActiveLink, TSchemeColour::ActiveLink}};
  for (const auto& [chooser, which] : choosers) {
    // The structured binding is copied by an init-capture because the lambda outlives the loop.
    connect(chooser, &TColourChooser::colourChosen, this, [this, which = which](TColor colour) {
      Schemes().Recolour(which, colour, Album().Settings().ColourScheme());
      Album().SetModified();
      refreshColourPreview();
    });
  }
}

TColourPage::~TColourPage() = default;

void TColourPage::Setup(const TGenerateContext& context) {
  TGeneratePage::Setup(context);
  // The choosers can reach the dialog service only once the context is known, so they get it here
  // rather than in the constructor.
  for (TColourChooser* chooser : {Ui_->colPage, Ui_->colText, Ui_->colLink, Ui_->colActiveLink})
    chooser->SetDialogs(&Dialogs());
}

void TColourPage::Fill() {
  Schemes().ShowAlbumScheme(Album().Settings().ColourScheme());
  showSchemes();
}

void TColourPage::showSchemes() {
  QComboBox* schemes = Ui_->cmbSchemes;
  schemes->clear();
  for (const TSchemeEntry& entry : Schemes().Entries()) schemes->addItem(entry.Name);
  schemes->setCurrentIndex(Schemes().SelectedEntry());
  // This comes after setCurrentIndex, which sets the edit text to the entry's name, so the
  // library's own text wins when the two differ.
  schemes->setEditText(Schemes().Text());
  const TColorScheme& colours = Schemes().Colours();
  Ui_->colPage->SetColour(colours.PageColor());
  Ui_->colText->SetColour(colours.TextColor);
  Ui_->colLink->SetColour(colours.LinkColor);
  Ui_->colActiveLink->SetColour(colours.HotLinkColor);
  refreshColourPreview();
}

void TColourPage::refreshColourPreview() {
  Ui_->shpColourPreview->SetColours(Ui_->colPage->Colour(), Ui_->colText->Colour(),
                                    Ui_->colLink->Colour(), Ui_->colActiveLink->Colour());
}
