#include "drill/digitkeys.h"

#include <QtTest>

using drill::digitForKey;
using drill::ScanCodes;

class TestDigitKeys : public QObject {
    Q_OBJECT

private slots:
    void digitForKey_data() {
        QTest::addColumn<ScanCodes>("codes");
        QTest::addColumn<int>("scanCode");
        QTest::addColumn<int>("virtualKey"); // Windows' VK_ code; X11's keysym is not looked at
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digit"); // empty: the key goes its ordinary way

        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, keypad = Qt::KeypadModifier;
        const auto row = [](const char* name, ScanCodes codes, int scan, int key, int modifiers,
                            const QString& text, const char* digit, int virtualKey = 0) {
            QTest::newRow(name) << codes << scan << virtualKey << key << modifiers << text
                                << QString::fromLatin1(digit);
        };
        // Belgian AZERTY under X11: the number row without Shift, keycodes 10..19.
        row("be 1 &", ScanCodes::Xkb, 10, Qt::Key_Ampersand, none, "&", "1");
        row("be 2 é", ScanCodes::Xkb, 11, Qt::Key_Eacute, none, "é", "2");
        row("be 3 \"", ScanCodes::Xkb, 12, Qt::Key_QuoteDbl, none, "\"", "3");
        row("be 4 '", ScanCodes::Xkb, 13, Qt::Key_Apostrophe, none, "'", "4");
        row("be 5 (", ScanCodes::Xkb, 14, Qt::Key_ParenLeft, none, "(", "5");
        row("be 6 §", ScanCodes::Xkb, 15, Qt::Key_section, none, "§", "6");
        row("be 7 è", ScanCodes::Xkb, 16, Qt::Key_Egrave, none, "è", "7");
        row("be 8 !", ScanCodes::Xkb, 17, Qt::Key_Exclam, none, "!", "8");
        row("be 9 ç", ScanCodes::Xkb, 18, Qt::Key_Ccedilla, none, "ç", "9");
        row("be 0 à", ScanCodes::Xkb, 19, Qt::Key_Agrave, none, "à", "0");
        row("fr 6 -", ScanCodes::Xkb, 15, Qt::Key_Minus, none, "-", "6");
        row("fr 8 _", ScanCodes::Xkb, 17, Qt::Key_Underscore, none, "_", "8");
        row("be Caps Lock 2 É", ScanCodes::Xkb, 11, Qt::Key_Eacute, none, "É", "2");
        // With Shift, Ctrl or AltGr the layout's character stands.
        row("be Shift 2", ScanCodes::Xkb, 11, Qt::Key_2, shift, "2", "");
        row("qwerty Shift 2 @", ScanCodes::Xkb, 11, Qt::Key_At, shift, "@", "");
        row("be AltGr 2 @", ScanCodes::Xkb, 11, Qt::Key_At, Qt::GroupSwitchModifier, "@", "");
        row("be Ctrl 1", ScanCodes::Xkb, 10, Qt::Key_Ampersand, Qt::ControlModifier, "&", "");
        row("qwerty 2", ScanCodes::Xkb, 11, Qt::Key_2, none, "2", "");
        // Other keys: letters and the minus key stay what they are.
        row("be a", ScanCodes::Xkb, 24, Qt::Key_A, none, "a", "");
        row("qwerty -", ScanCodes::Xkb, 20, Qt::Key_Minus, none, "-", "");
        row("Home key", ScanCodes::Xkb, 110, Qt::Key_Home, none, "", "");
        row("keycode 2 is Escape, no digit", ScanCodes::Xkb, 2, Qt::Key_Escape, none, "\x1b", "");
        // The keypad with NumLock off sends cursor keys; with NumLock on it types digits itself.
        row("keypad 0 Insert", ScanCodes::Xkb, 90, Qt::Key_Insert, keypad, "", "0");
        row("keypad 1 End", ScanCodes::Xkb, 87, Qt::Key_End, keypad, "", "1");
        row("keypad 2 Down", ScanCodes::Xkb, 88, Qt::Key_Down, keypad, "", "2");
        row("keypad 3 PageDown", ScanCodes::Xkb, 89, Qt::Key_PageDown, keypad, "", "3");
        row("keypad 4 Left", ScanCodes::Xkb, 83, Qt::Key_Left, keypad, "", "4");
        row("keypad 5 Clear", ScanCodes::Xkb, 84, Qt::Key_Clear, keypad, "", "5");
        row("keypad 6 Right", ScanCodes::Xkb, 85, Qt::Key_Right, keypad, "", "6");
        row("keypad 7 Home", ScanCodes::Xkb, 79, Qt::Key_Home, keypad, "", "7");
        row("keypad 8 Up", ScanCodes::Xkb, 80, Qt::Key_Up, keypad, "", "8");
        row("keypad 9 PageUp", ScanCodes::Xkb, 81, Qt::Key_PageUp, keypad, "", "9");
        row("keypad 7 NumLock on", ScanCodes::Xkb, 79, Qt::Key_7, keypad, "7", "");
        // The browser names keypad 5 without NumLock "Clear", which its Qt takes for Pause.
        row("keypad 5 as the browser names it", ScanCodes::Xkb, 84, Qt::Key_Pause, keypad, "", "5");
        row("keypad 5 unnamed", ScanCodes::Xkb, 84, Qt::Key_unknown, keypad, "", "5");
        row("keypad + unnamed", ScanCodes::Xkb, 86, Qt::Key_unknown, keypad, "", "");
        row("keypad Delete", ScanCodes::Xkb, 91, Qt::Key_Delete, keypad, "", "");
        // Windows numbers the keys as a PC keyboard does, and gives the number row the virtual keys
        // "0" to "9" on every layout; AltGr is Ctrl+Alt there.
        const int altGr = Qt::ControlModifier | Qt::AltModifier;
        row("pc be 1 &", ScanCodes::Pc, 0x02, Qt::Key_Ampersand, none, "&", "1", '1');
        row("pc be 0 à", ScanCodes::Pc, 0x0B, Qt::Key_Agrave, none, "à", "0", '0');
        row("pc be AltGr 2 @", ScanCodes::Pc, 0x03, Qt::Key_At, altGr, "@", "", '2');
        row("pc be a", ScanCodes::Pc, 0x10, Qt::Key_A, none, "a", "", 'A');
        row("pc scan 12 is no number key", ScanCodes::Pc, 12, Qt::Key_ParenRight, none, ")", "", 0xDB);
        // Wine gives the keys whose characters it does not find in its layout tables scan codes of
        // its own from 0x60 on ("é" "§" "è" "ç" "à" on AZERTY); their virtual keys are right.
        row("wine be 2 é", ScanCodes::Pc, 0x60, Qt::Key_Eacute, none, "é", "2", '2');
        row("wine be 6 §", ScanCodes::Pc, 0x61, Qt::Key_section, none, "§", "6", '6');
        row("wine fr 7 è", ScanCodes::Pc, 0x61, Qt::Key_Egrave, none, "è", "7", '7');
        row("wine be 0 à", ScanCodes::Pc, 0x64, Qt::Key_Agrave, none, "à", "0", '0');
        row("wine be Shift 2", ScanCodes::Pc, 0x60, Qt::Key_2, shift, "2", "", '2');
        row("wine be AltGr 2 @", ScanCodes::Pc, 0x60, Qt::Key_At, altGr, "@", "", '2');
    }
    void digitForKey() {
        QFETCH(ScanCodes, codes);
        QFETCH(int, scanCode);
        QFETCH(int, virtualKey);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, digit);
        const auto got = drill::digitForKey(codes, quint32(scanCode), quint32(virtualKey), key,
                                            Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(got ? QString(*got) : QString(), digit);
    }

    void altGrFromTheNativeState_data() {
        QTest::addColumn<ScanCodes>("codes");
        QTest::addColumn<int>("nativeModifiers");
        QTest::addColumn<bool>("altGr");
        QTest::newRow("X11, level-three shift") << ScanCodes::Xkb << 0x80 << true;
        QTest::newRow("X11, NumLock and Caps Lock") << ScanCodes::Xkb << (0x10 | 0x02) << false;
        QTest::newRow("Windows state bits") << ScanCodes::Pc << 0x80 << false;
    }
    void altGrFromTheNativeState() {
        QFETCH(ScanCodes, codes);
        QFETCH(int, nativeModifiers);
        QFETCH(bool, altGr);
        const QKeyEvent e(QEvent::KeyPress, Qt::Key_At, Qt::NoModifier, 11, 0, quint32(nativeModifiers), "@");
        QCOMPARE(bool(drill::keyModifiers(e, codes) & Qt::GroupSwitchModifier), altGr);
    }
};

// With an application object the keyboard device Qt makes for these key events has an owner and
// is freed at exit.
QTEST_GUILESS_MAIN(TestDigitKeys)
#include "tst_digitkeys.moc"
