#include <QApplication>
#include <QIcon>

#include "platform/datafiles.h"
#include "ui/fotoloomapplication.h"
#include "ui/frmfotoloom.h"
#include "ui/messageboxdialogs.h"

int main(int argc, char** argv) {
  TFotoloomApplication application(argc, argv);
  TMessageBoxDialogs dialogs;
  application.SetDialogs(&dialogs);

  TfrmFotoloomSetup setup;
  setup.Dialogs = &dialogs;
  setup.TipsPath = FindDataFile(QStringLiteral("tips.ini"));
  setup.Arguments = QApplication::arguments().mid(1);
  TfrmFotoloom window(std::move(setup));
  dialogs.SetOwner(&window);
  window.show();
  const int result = QApplication::exec();
  application.SetDialogs(nullptr);  // the dialogs go before the application object
  return result;
}
