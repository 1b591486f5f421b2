// The program's pictures, by name: drawn from their SVGs where QtSvg is at hand (Linux), and
// from renderings of the same SVGs made at build time elsewhere (Windows). Nothing outside the
// two implementations knows which way a platform goes.
#pragma once

#include "picturekey.h"

#include <QIcon>
#include <QImage>
#include <QSizeF>

namespace ui {

// The picture's natural size in pixels at scale 1 (32 × 32 for an unknown picture).
QSizeF pictureSize(const QString& name);

// The picture, recoloured, drawn to fill an image of the given size in pixels.
QImage renderPicture(const QString& name, const Recolouring& recolour, QSize pixels);

// The program's icon, for its windows.
QIcon programIcon();

} // namespace ui
