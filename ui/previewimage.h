#pragma once

#include <atomic>

#include <QImage>
#include <QSize>
#include <QString>

#include "album/photograph.h"

// The preview of a photograph's file: decoded through the core's JPEG decoder at the smallest
// eighth that still covers the image fitted into box (box as shown, after the turn), then
// turned by rotation. Fails with the decoder's FotoloomError, or std::bad_alloc; also once
// cancel (when given) is set while the file is decoded.
QImage LoadPreviewImage(const QString& path, TRotation rotation, QSize box,
                        const std::atomic<bool>* cancel = nullptr);
