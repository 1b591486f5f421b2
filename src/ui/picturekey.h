// How the renderings of a picture made at build time are named. Shared by the program and the
// build's picture tool, so plain C++ and Qt Core only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <array>

namespace ui {

// Colour replacements in a picture's SVG, e.g. {"#e53935", "#43a047"}.
using Recolouring = QList<QPair<QByteArray, QByteArray>>;

// The display scales the renderings are made for: a size in between is drawn from the next
// larger rendering, scaled down; beyond the last, from the last scaled up.
inline constexpr std::array<int, 4> RenderedPercents = {100, 150, 200, 300};

// "potlood" recoloured to #43a047 and #1b5e20 is "potlood-43a047-1b5e20".
inline QString pictureKey(const QString& name, const Recolouring& recolour) {
    QString key = name;
    for (const auto& [from, to] : recolour)
        key += QLatin1Char('-') + QString::fromLatin1(to).remove(QLatin1Char('#')).toLower();
    return key;
}

// The resource path of one rendering: ":/rendered/potlood-43a047-1b5e20@150.png".
inline QString renderingPath(const QString& key, int percent) {
    return QStringLiteral(":/rendered/%1@%2.png").arg(key).arg(percent);
}

} // namespace ui
