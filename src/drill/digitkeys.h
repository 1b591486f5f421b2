// Which digit a key types into the answer box. Pupils use the number row and the keypad; on AZERTY
// keyboards the number row gives "& é \" ' ( § è ! ç à" without Shift, and with NumLock off the
// keypad sends cursor keys. Both are decided here by the physical key, not by the character.
#pragma once

#include "platform/windowsystem.h"

#include <QChar>
#include <QString>

class QKeyEvent;

#include <optional>

namespace drill {

using platform::ScanCodes;

// The numbering of the running window system.
ScanCodes platformScanCodes();

// The modifiers of a key event, with AltGr as Qt::GroupSwitchModifier: on X11 Qt reports no
// modifier for it, but the event's native state carries it (the XKB level-three shift).
Qt::KeyboardModifiers keyModifiers(const QKeyEvent& e, ScanCodes codes);

// The digit the key stands for when the layout does not type it itself, or nothing when the key
// should do what it always does. A number-row key pressed without Shift, Ctrl, Alt or AltGr types
// its digit; with Shift it keeps the layout's character (a digit on AZERTY, "!@#..." on QWERTY).
// A keypad key types its digit whether NumLock is on or off.
// The number row is known by its scan code and, on Windows, also by its virtual key ("0" to "9"
// on every layout): Wine gives the keys whose character it does not find in its own layout
// tables, such as "é" "§" "è" "ç" "à" on AZERTY, scan codes of its own from 0x60 on.
std::optional<QChar> digitForKey(ScanCodes codes, quint32 scanCode, quint32 virtualKey, int key,
                                 Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace drill
