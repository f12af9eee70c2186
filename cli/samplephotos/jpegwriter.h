#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// Writes an RGB image (width * height * 3 bytes, rows top to bottom) as a baseline JPEG file of
// the given quality. Fails with a FotoloomError naming the file.
void WriteJpegFile(const QString& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                   int quality);
