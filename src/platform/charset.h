// Qt works in UTF-8 and wants the C library's character set (LC_CTYPE) to be UTF-8 too. Where the
// environment gives none (no locale set, C or POSIX, as on a minimal install, or a locale that is
// not generated on this machine) Qt switches LC_CTYPE to C.UTF-8 itself and says so in four lines
// at every start. The program asks for UTF-8 first, without touching what QLocale reads from the
// environment: dates, times and the decimal sign stay as the environment's locale has them.
#pragma once

namespace platform {

// Call it before QApplication. Where the environment's locale has no UTF-8 character set it sets
// LC_CTYPE=C.UTF-8 in the environment, and hands an LC_ALL, which would override it, to each of the
// other categories instead. Where a locale the environment names is not installed, the C library
// cannot apply the environment at all and keeps the locale the process has: then that is C with
// LC_CTYPE C.UTF-8.
void useUtf8CharacterSet();

} // namespace platform
