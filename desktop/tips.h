#pragma once

#include <cstdint>

#include <QString>

// The tips of the day, read from an INI file (tips.ini): "Count" in section "Info" gives the
// number of tips, and section "Tips" holds "Tip0", "Tip1", ... one line each. The file is read
// again whenever a value is needed and never written, so an edited file shows at the next tip.
class TTips {
 public:
  // The text shown for a tip that cannot be read.
  static QString ErrorText();

  // Reads the tip count from the file at path; a missing or unreadable file, or a missing or
  // non-numeric "Count", gives 0 tips. An empty path stands for no file. startIndex is the
  // index of the tip shown last (-1 before the first). Never fails.
  TTips(std::int32_t startIndex, QString path);

  // Moves to the next tip, from the last one back to tip 0 (and to 0 whenever the index lies
  // past the last tip or there are no tips), and returns its text: at most 2047 characters,
  // or ErrorText() when the file or the key is missing. Never fails.
  QString NextTip();

  // The index of the tip shown last.
  std::int32_t GetTipIndex() const { return TipIndex_; }
  std::int32_t TipCount() const { return TipCount_; }

 private:
  QString Path_;
  std::int32_t TipCount_ = 0;
  std::int32_t TipIndex_ = -1;
};
