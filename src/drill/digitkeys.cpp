#include "digitkeys.h"

#include <QKeyEvent>

#include <array>

namespace drill {

namespace {

// The number row from "1" to "0": its first scan code in each numbering.
constexpr quint32 firstNumberKey(ScanCodes codes) {
    return codes == ScanCodes::Pc ? 0x02 : 10;
}

// With NumLock off the keypad's digit keys arrive as these keys, with the keypad modifier.
constexpr std::array<Qt::Key, 10> KeypadWithoutNumLock = {
    Qt::Key_Insert, Qt::Key_End,   Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Left,
    Qt::Key_Clear,  Qt::Key_Right, Qt::Key_Home, Qt::Key_Up,       Qt::Key_PageUp,
};

// The keypad's digit keys from 0 to 9 by their XKB keycodes. The physical key decides where the
// key's name may be another: the browser calls keypad 5 without NumLock "Clear", which its Qt
// takes for Pause.
constexpr std::array<quint32, 10> KeypadXkb = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};

std::optional<QChar> numberRowDigit(ScanCodes codes, quint32 scanCode, quint32 virtualKey) {
    const quint32 first = firstNumberKey(codes);
    if (scanCode >= first && scanCode < first + 10) {
        const quint32 index = scanCode - first; // "1" .. "9", then "0"
        return QChar(u'0' + char16_t((index + 1) % 10));
    }
    // VK_0 .. VK_9 are the number row's own; the keypad has VK_NUMPAD0 .. VK_NUMPAD9.
    if (codes == ScanCodes::Pc && virtualKey >= '0' && virtualKey <= '9') return QChar(char16_t(virtualKey));
    return std::nullopt;
}

} // namespace

ScanCodes platformScanCodes() {
    return platform::windowSystem().scanCodes();
}

Qt::KeyboardModifiers keyModifiers(const QKeyEvent& e, ScanCodes codes) {
    constexpr quint32 Mod5 = 0x80; // where the standard XKB setup puts the level-three shift
    Qt::KeyboardModifiers modifiers = e.modifiers();
    if (codes == ScanCodes::Xkb && (e.nativeModifiers() & Mod5)) modifiers |= Qt::GroupSwitchModifier;
    return modifiers;
}

std::optional<QChar> digitForKey(ScanCodes codes, quint32 scanCode, quint32 virtualKey, int key,
                                 Qt::KeyboardModifiers modifiers, const QString& text) {
    std::optional<QChar> digit;
    if (modifiers & Qt::KeypadModifier) {
        for (std::size_t d = 0; d < KeypadWithoutNumLock.size(); ++d)
            if (key == KeypadWithoutNumLock[d] || (codes == ScanCodes::Xkb && scanCode == KeypadXkb[d]))
                digit = QChar(u'0' + char16_t(d));
    } else {
        // AltGr is Ctrl+Alt on Windows and the group switch on X11.
        constexpr Qt::KeyboardModifiers chords = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                 Qt::MetaModifier | Qt::GroupSwitchModifier;
        if (!(modifiers & chords)) digit = numberRowDigit(codes, scanCode, virtualKey);
    }
    // A key that types its digit already goes its ordinary way.
    if (digit && text == QString(*digit)) return std::nullopt;
    return digit;
}

} // namespace drill
