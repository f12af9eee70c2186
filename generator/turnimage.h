#pragma once

#include "album/photograph.h"
#include "generator/pixelimage.h"

// Turns the image by whole quarter turns, moving pixels exactly (no resampling). With W x H the
// source size:
// - None: the source itself is returned.
// - Right (clockwise): H x W; the pixel at column x, row y goes to column H-1-y, row x.
// - Left (counter-clockwise): H x W; the pixel at column x, row y goes to column y, row W-1-x.
// - UpsideDown: W x H; the pixel at column x, row y goes to column W-1-x, row H-1-y.
// Takes the source by value so that a caller who moves it in holds only one image where it can:
// no turn and the half turn (done in place) need no second image, and after a quarter turn the
// source is released as soon as the turned image is made. Any other rotation value is treated
// as None. Throws std::bad_alloc when memory runs out.
TPixelImage TurnImage(TPixelImage source, TRotation rotation);
