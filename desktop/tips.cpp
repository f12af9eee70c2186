#include "tips.h"

#include <exception>

#include <QCoreApplication>

#include "platform/inifile.h"

namespace {

constexpr qsizetype kMaxTipLength = 2047;

}  // namespace

QString TTips::ErrorText() {
  return QCoreApplication::translate("Tips", "Error loading tips.");
}

TTips::TTips(std::int32_t startIndex, QString path)
    : Path_(std::move(path)), TipIndex_(startIndex) {
  if (Path_.isEmpty()) return;
  try {
    TipCount_ =
        TIniFile::FromFile(Path_).ReadInteger(QStringLiteral("Info"), QStringLiteral("Count"), 0);
  } catch (const std::exception&) {
    TipCount_ = 0;  // an unreadable file counts as none; the tip box then says so
  }
}

QString TTips::NextTip() {
  // Compared in 64 bits so that a damaged "CurrentTip" or "Count" near the 32-bit limits
  // cannot overflow.
  if (std::int64_t{TipIndex_} + 1 > std::int64_t{TipCount_} - 1)
    TipIndex_ = 0;
  else
    ++TipIndex_;
  if (Path_.isEmpty()) return ErrorText();
  try {
    const auto text = TIniFile::FromFile(Path_).Value(QStringLiteral("Tips"),
                                                      QStringLiteral("Tip%1").arg(TipIndex_));
    return text ? text->left(kMaxTipLength) : ErrorText();
  } catch (const std::exception&) {
    return ErrorText();
  }
}
