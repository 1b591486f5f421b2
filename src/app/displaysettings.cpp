#include "displaysettings.h"

#include <QByteArray>
#include <QtGlobal>

#include <cmath>

namespace app {

namespace {

struct Setting {
    const char* name;
    double lowest, highest;
    bool whole;
};

bool usable(const QByteArray& value, const Setting& s) {
    bool ok = false;
    const double v = s.whole ? double(value.trimmed().toInt(&ok)) : value.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) && v >= s.lowest && v <= s.highest;
}

} // namespace

void ignoreUnusableDisplaySettings(std::FILE* messages) {
    static const Setting settings[] = {{"QT_SCALE_FACTOR", 0.25, 8, false}, {"QT_FONT_DPI", 24, 960, true}};
    for (const Setting& s : settings) {
        if (!qEnvironmentVariableIsSet(s.name)) continue;
        const QByteArray value = qgetenv(s.name);
        if (usable(value, s)) continue;
        qunsetenv(s.name);
        std::fprintf(messages, "hoofdrekenen: %s=%s is ignored: it must be %s from %g to %g.\n", s.name,
                     value.constData(), s.whole ? "a whole number" : "a number", s.lowest, s.highest);
        std::fflush(messages);
    }
}

} // namespace app
