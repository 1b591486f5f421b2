#include "displaysettings.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {

namespace {

struct Setting {
    const char* name;
    double lowest, highest;
    enum Form { Number, Whole, List } form;
    double unit; // the value that leaves the screens as they are
    const char* what;
};

constexpr Setting Scale{"QT_SCALE_FACTOR", 0.25, 8, Setting::Number, 1, "a number"};
constexpr Setting ScreenScales{"QT_SCREEN_SCALE_FACTORS",
                               0.25,
                               8,
                               Setting::List,
                               1,
                               "a list of numbers (by screen name or in screen order, split by ;)"};
constexpr Setting FontDpi{"QT_FONT_DPI", 24, 960, Setting::Whole, 96, "a whole number"};

// Together they may not make the screens larger or smaller than one of them may alone (the font
// resolution's 960 is 10 times 96): each multiplies the size of every window, and windows at 64
// times their size no longer fit in memory.
constexpr double Largest = 10, Smallest = 0.25;

std::optional<double> number(const QByteArray& text, const Setting& s) {
    bool ok = false;
    const double v =
        s.form == Setting::Whole ? double(text.trimmed().toInt(&ok)) : text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < s.lowest || v > s.highest) return std::nullopt;
    return v;
}

// How many times larger the setting makes the screens; none when Qt cannot use it. A list of screen
// factors counts by its largest, as a window may go to that screen.
std::optional<double> factor(const QByteArray& value, const Setting& s) {
    if (s.form != Setting::List) {
        const auto v = number(value, s);
        return v ? std::optional(*v / s.unit) : std::nullopt;
    }
    std::optional<double> largest;
    for (const QByteArray& entry : value.split(';')) {
        if (entry.trimmed().isEmpty()) continue;
        const qsizetype named = entry.indexOf('=');
        const auto v = number(named < 0 ? entry : entry.mid(named + 1), s);
        if (!v) return std::nullopt;
        largest = std::max(largest.value_or(0), *v);
    }
    return largest;
}

} // namespace

void ignoreUnusableDisplaySettings(std::FILE* messages) {
    double combined = 1;
    QByteArray together;
    for (const Setting& s : {Scale, ScreenScales, FontDpi}) {
        if (!qEnvironmentVariableIsSet(s.name)) continue;
        const QByteArray value = qgetenv(s.name);
        if (const auto f = factor(value, s)) {
            combined *= *f;
            together += (together.isEmpty() ? "" : " and ") + QByteArray(s.name) + '=' + value;
            continue;
        }
        qunsetenv(s.name);
        std::fprintf(messages, "hoofdrekenen: %s=%s is ignored: it must be %s from %g to %g.\n", s.name,
                     value.constData(), s.what, s.lowest, s.highest);
    }
    const double kept = std::clamp(combined, Smallest, Largest);
    if (kept != combined) {
        // The scale factor, which Qt multiplies with the others, brings the whole back in bounds.
        const double scale = number(qgetenv(Scale.name), Scale).value_or(1) * kept / combined;
        const QByteArray scaleText = QByteArray::number(scale, 'g', 6);
        qputenv(Scale.name, scaleText);
        std::fprintf(
            messages,
            "hoofdrekenen: %s together make the screens %g times their size; QT_SCALE_FACTOR is set to %s "
            "to make that %g.\n",
            together.constData(), combined, scaleText.constData(), kept);
    }
    std::fflush(messages);
}

} // namespace app
