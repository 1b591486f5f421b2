#include "charset.h"

#include <QByteArray>
#include <QtGlobal>

#include <clocale>
#include <langinfo.h>

namespace platform {

namespace {

// Applies the environment's locale, as Qt does when the application starts; false where it is not
// UTF-8 or cannot be applied.
bool environmentGivesUtf8() {
    if (!std::setlocale(LC_ALL, "")) return false;
    const char* codeset = nl_langinfo(CODESET);
    return qstricmp(codeset, "UTF-8") == 0 || qstricmp(codeset, "utf8") == 0;
}

} // namespace

void useUtf8CharacterSet() {
    if (environmentGivesUtf8()) return;
    if (const QByteArray all = qgetenv("LC_ALL"); !all.isEmpty()) {
        for (const char* category :
             {"LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LC_PAPER", "LC_NAME",
              "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"})
            qputenv(category, all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_CTYPE", "C.UTF-8");
    if (environmentGivesUtf8()) return;
    // A locale that is not installed: the C library leaves the process's locale as it is, also
    // when Qt applies the environment.
    std::setlocale(LC_ALL, "C");
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace platform
