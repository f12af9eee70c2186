#pragma once

#include <cstdint>
#include <optional>

#include <QStringView>

// A signed 32-bit decimal: an optional "+" or "-" and at least one digit, nothing else (no
// blanks, no hexadecimal). Nothing when the text is anything else or out of range.
std::optional<std::int32_t> ParseDecimalInt32(QStringView text);
