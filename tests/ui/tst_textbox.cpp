// The one-line text box takes text as a line edit does, from the keys, pastes and input methods,
// but records nothing it could undo, and holds no more than its maximum, however the text comes.
#include "ui/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QtTest>

namespace {

// Opens the box's context menu and chooses the entry with Qt's own text (without its shortcut).
void chooseFromMenu(ui::TextBox& box, const QString& entry) {
    // sendEvent delivers at once, so the line edit's menu is already open as the active popup when
    // the next line looks for it.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&box, &e);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* chosen = nullptr;
    // Qt appends the shortcut after a tab, so "&Paste\tCtrl+V" is compared as "&Paste"; if two
    // entries match, the last one is chosen.
    for (QAction* a : menu->actions())
        if (a->text().section('\t', 0, 0) == entry) chosen = a;
    QVERIFY2(chosen, qPrintable(entry));
    // A disabled entry would trigger nothing, so an empty clipboard or a wrong state fails here
    // instead of as a wrong text later.
    QVERIFY(chosen->isEnabled());
    // trigger() runs the entry's action without closing the popup, hence the close after it.
    chosen->trigger();
    menu->close();
}

// Puts text into the box the way the row names.
void putIn(ui::TextBox& box, const QString& how, const QString& text) {
    if (how == "keys") {
        QTest::keyClicks(&box, text);
    } else if (how == "input method") {
        // A preedit of the first character comes before the commit, as a real input method sends
        // it; the commit then replaces it, so "67" is composed as "6" and committed as "67".
        QInputMethodEvent composing(text.left(1), {});
        QApplication::sendEvent(&box, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&box, &commit);
    } else if (how == "middle button") {
        // The middle button pastes from the selection, not from the clipboard the other ways use.
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        // At the right end of the box: the middle button's press puts the cursor where it is.
        QTest::mouseClick(&box, Qt::MiddleButton, {}, QPoint(box.width() - 3, box.height() / 2));
    } else {
        QGuiApplication::clipboard()->setText(text);
        if (how == "ctrl+v") {
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        } else if (how == "shift+insert") {
            QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == "menu") {
            // tr gives the label in the running translation, the same text the line edit's own
            // menu carries.
            chooseFromMenu(box, QLineEdit::tr("&Paste"));
        } else {
            QFAIL(qPrintable("no such way: " + how));
        }
    }
}

} // namespace

class TestTextBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Warned once for the run; each middle-button row skips itself in keepsNoHistory.
        if (!QGuiApplication::clipboard()->supportsSelection())
            qWarning("This platform has no selection: the middle button's rows are skipped.");
    }

    void keepsNoHistory_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("selectionLength"); // from the cursor on; 0: none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        QTest::addColumn<int>("maxLength");
        // Every row starts from the box's own maximum except those that set it to 5.
        const int full = ui::TextBox::MaxLength;

        // clang-format off
        QTest::newRow("keys")                           << "" << 0 << 0 << "123" << "keys" << "123" << 3 << full;
        // Of "12345", positions 1 to 4 ("234") are selected; typing "9" replaces them with "195"
        // and leaves the cursor after the 9, at 2.
        QTest::newRow("keys over the selection")        << "12345" << 1 << 3 << "9" << "keys" << "195" << 2 << full;
        QTest::newRow("into an empty box")              << "" << 0 << 0 << "123" << "ctrl+v" << "123" << 3 << full;
        QTest::newRow("at the cursor")                  << "19" << 1 << 0 << "23" << "ctrl+v" << "1239" << 3 << full;
        QTest::newRow("over the selection")             << "12345" << 1 << 3 << "x" << "shift+insert" << "1x5" << 2 << full;
        QTest::newRow("from the context menu")          << "45" << 2 << 0 << "6" << "menu" << "456" << 3 << full;
        QTest::newRow("the menu, over everything")      << "45" << 0 << 2 << "7" << "menu" << "7" << 1 << full;
        QTest::newRow("the middle button")              << "45" << 2 << 0 << "6" << "middle button" << "456" << 3 << full;
        QTest::newRow("an input method's commit")       << "45" << 2 << 0 << "67" << "input method" << "4567" << 4 << full;
        QTest::newRow("a commit over the selection")    << "12345" << 1 << 3 << "8" << "input method" << "185" << 2 << full;
        // With a maximum of 5, "123" has room for two more, so only "ab" of "abcdef" goes in at
        // the cursor: "1ab23", cursor at 3.
        QTest::newRow("what does not fit is left out")  << "123" << 1 << 0 << "abcdef" << "ctrl+v" << "1ab23" << 3 << 5;
        // The selected "2" frees one more place, so three pasted characters fit: "1abc3", cursor
        // at 4.
        QTest::newRow("fits in place of the selection") << "123" << 1 << 1 << "abcdef" << "ctrl+v" << "1abc3" << 4 << 5;
        // Two places are left, so the commit "4567" keeps only "45" and the cursor ends at 5.
        QTest::newRow("a commit that does not fit")     << "123" << 3 << 0 << "4567" << "input method" << "12345" << 5 << 5;
        // The key is refused, so the text stays as it was and no textChanged is required.
        QTest::newRow("typing into a full box")         << "12345" << 5 << 0 << "6" << "keys" << "12345" << 5 << 5;
        // clang-format on

        // The box's own maximum, whichever way a megabyte comes.
        const QString big(1 << 20, QLatin1Char('7'));
        // Into an empty box a megabyte must leave exactly the maximum number of 7s, with the
        // cursor at the end.
        const QString kept(full, QLatin1Char('7'));
        // The megabyte comes by every way but the keys.
        for (const char* how : {"ctrl+v", "menu", "middle button", "input method"})
            QTest::addRow("1 MB, %s", how) << "" << 0 << 0 << big << how << kept << full << full;
        // A full box, cursor at its end, turns a typed key away.
        QTest::newRow("a key into a full box") << kept << full << 0 << "1"
                                               << "keys" << kept << full << full;
    }
    void keepsNoHistory() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(int, selectionLength);
        QFETCH(QString, text);
        QFETCH(QString, how);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        QFETCH(int, maxLength);
        // Skipped per row, so the other ways still run where there is no selection.
        if (how == "middle button" && !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("no selection on this platform");

        ui::TextBox box;
        // Checked before setMaxLength changes it, so every row also tests the default.
        QCOMPARE(box.maxLength(), ui::TextBox::MaxLength);
        box.setMaxLength(maxLength);
        box.setText(before);
        // setSelection leaves the cursor at the selection's end: (1, 3) on "12345" selects "234"
        // and puts the cursor at 4.
        if (selectionLength > 0)
            box.setSelection(cursor, selectionLength);
        else
            box.setCursorPosition(cursor);
        // Shown and exposed before any input, so clicks and the context menu have a window to land
        // on.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Made after setup, so the change from setText(before) is not counted.
        QSignalSpy changes(&box, &QLineEdit::textChanged);

        putIn(box, how, text);

        // The sizes first, so a wrong length fails with two numbers rather than a megabyte of
        // text.
        QCOMPARE(box.text().size(), after.size());
        QCOMPARE(box.text(), after);
        QCOMPARE(box.cursorPosition(), cursorAfter);
        // A change is only required when the text differs, and the last one reported must carry
        // the final text.
        if (after != before) {
            QVERIFY(!changes.isEmpty());
            QCOMPARE(changes.last().at(0).toString(), after);
        }
        // A paste is one change, as it has always been. (An input method that starts composing over
        // a selection removes it first, as the line edit always did.)
        if (how != "keys" && how != "input method" && after != before) QCOMPARE(changes.count(), 1);
        // Whichever way the text came, neither undo nor redo may be available.
        QVERIFY(!box.isUndoAvailable());
        QVERIFY(!box.isRedoAvailable());
    }

    // Keys that edit: however long the text, the box ends as a line edit given the same key ends,
    // text, cursor, selection and reported changes alike, and it records nothing.
    void editsAsTheLineEdit_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("selectionLength"); // from the cursor on; 0: none
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        // Modifiers are kept typed here and turned into an int for the data column.
        struct Row {
            const char* name;
            int cursor, selectionLength, key;
            Qt::KeyboardModifiers modifiers;
            QString text;
        };
        // The text has a character outside the BMP, a surrogate pair, at 8 and 9.
        const Row rows[] = {
            {"a digit", 11, 0, Qt::Key_5, Qt::NoModifier, "5"},
            {"a digit over the selection", 3, 4, Qt::Key_5, Qt::NoModifier, "5"},
            {"a digit from the keypad", 11, 0, Qt::Key_5, Qt::KeypadModifier, "5"},
            {"a capital", 11, 0, Qt::Key_A, Qt::ShiftModifier, "A"},
            {"AltGr", 11, 0, Qt::Key_At, Qt::GroupSwitchModifier, "@"},
            {"two characters at once", 0, 0, Qt::Key_unknown, Qt::NoModifier, "\u00e9\u00e8"},
            {"a tab", 11, 0, Qt::Key_Tab, Qt::NoModifier, "\t"},
            {"escape", 11, 0, Qt::Key_Escape, Qt::NoModifier, "\x1b"},
            {"ctrl+A", 11, 0, Qt::Key_A, Qt::ControlModifier, "\x01"},
            {"backspace", 11, 0, Qt::Key_Backspace, Qt::NoModifier, "\b"},
            {"backspace over the selection", 3, 4, Qt::Key_Backspace, Qt::NoModifier, "\b"},
            {"backspace at the start", 0, 0, Qt::Key_Backspace, Qt::NoModifier, "\b"},
            {"backspace after a surrogate pair", 10, 0, Qt::Key_Backspace, Qt::NoModifier, "\b"},
            {"ctrl+backspace", 11, 0, Qt::Key_Backspace, Qt::ControlModifier, ""},
            {"delete", 11, 0, Qt::Key_Delete, Qt::NoModifier, "\x7f"},
            {"delete over the selection", 3, 4, Qt::Key_Delete, Qt::NoModifier, "\x7f"},
            {"delete before a surrogate pair", 8, 0, Qt::Key_Delete, Qt::NoModifier, "\x7f"},
            {"ctrl+backspace over the selection", 3, 4, Qt::Key_Backspace, Qt::ControlModifier, ""},
            {"ctrl+backspace at the start", 0, 0, Qt::Key_Backspace, Qt::ControlModifier, ""},
            {"ctrl+delete", 11, 0, Qt::Key_Delete, Qt::ControlModifier, ""},
            {"ctrl+delete over the selection", 3, 4, Qt::Key_Delete, Qt::ControlModifier, ""},
            {"cut", 3, 4, Qt::Key_X, Qt::ControlModifier, "\x18"},
            {"cut with nothing selected", 11, 0, Qt::Key_X, Qt::ControlModifier, "\x18"},
            {"shift+delete over the selection", 3, 4, Qt::Key_Delete, Qt::ShiftModifier, ""},
        };
        // Each key runs at three lengths, 20, LongText + 20 and the maximum, so behaviour that
        // depends on the text's length is compared with the line edit's too.
        for (const int length : {20, int(ui::TextBox::LongText) + 20, int(ui::TextBox::MaxLength)})
            for (const Row& r : rows)
                QTest::addRow("%s, %d characters", r.name, length)
                    << length << r.cursor << r.selectionLength << r.key << int(r.modifiers) << r.text;
    }
    void editsAsTheLineEdit() {
        QFETCH(int, length);
        QFETCH(int, cursor);
        QFETCH(int, selectionLength);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QString before;
        // Digits 0 to 9 repeat, with the emoji at index 8 taking two UTF-16 units; for 20 that
        // gives "01234567😀9012345678", so cursor 10 falls right after the pair and 11 after the
        // "9".
        for (int i = 0; before.size() < length; ++i)
            before += i == 8 ? QStringLiteral("\U0001F600") : QString::number(i % 10);
        before.truncate(length);

        QWidget window;
        ui::TextBox box(&window);
        QLineEdit reference(&window);
        // The same maximum and font, so both cut text at the same place and lay it out alike.
        reference.setMaxLength(box.maxLength());
        reference.setFont(box.font());
        // Moved below the box so the two do not overlap.
        reference.move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        struct Seen {
            QString text, selected;
            int cursor, changes;
            QString lastChange, clipboard;
        };
        const auto edit = [&](QLineEdit& line) {
            // The clipboard is reset before each edit, so a cut by the reference does not change
            // what the box's edit starts from, and the recorded clipboard shows only this edit.
            QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
            line.setText(before);
            if (selectionLength > 0)
                line.setSelection(cursor, selectionLength);
            else
                line.setCursorPosition(cursor);
            QSignalSpy changes(&line, &QLineEdit::textChanged);
            // Press and release are sent directly with the row's text, so texts such as two
            // characters at once or "\x01" for ctrl+A reach the widget exactly as given.
            QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
            QApplication::sendEvent(&line, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), text);
            QApplication::sendEvent(&line, &release);
            return Seen{line.text(),
                        line.selectedText(),
                        line.cursorPosition(),
                        int(changes.count()),
                        changes.isEmpty() ? QString() : changes.last().at(0).toString(),
                        QApplication::clipboard()->text()};
        };
        // The reference goes first; each edit resets text, cursor and clipboard itself, so the box
        // starts from the same state.
        const Seen expected = edit(reference);
        const Seen seen = edit(box);

        QCOMPARE(seen.text, expected.text);
        QCOMPARE(seen.cursor, expected.cursor);
        QCOMPARE(seen.selected, expected.selected);
        QCOMPARE(seen.changes, expected.changes);
        QCOMPARE(seen.lastChange, expected.lastChange);
        QCOMPARE(seen.clipboard, expected.clipboard);
        // Only the box is held to recording nothing; the reference line edit may keep its history.
        QVERIFY(!box.isUndoAvailable());
    }

    // Text an input method is still composing is shown in the box, laid out with its text: it
    // gets the room typed text would have, no more. Seen by where the box puts the text cursor,
    // at the end of what is composed, which the box shows from its start.
    void composingTextHasTheRoomOfTypedText_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("composing");
        QTest::addColumn<QString>("shown"); // what a box with room shows of it
        const int max = ui::TextBox::MaxLength;
        // clang-format off
        QTest::newRow("room for all")          << 10 << 0 << "" << "12345" << "12345";
        // Only three places are left, so only "123" of the composing text gets room.
        QTest::newRow("room for three")        << max - 3 << 0 << "" << "12345" << "123";
        QTest::newRow("no room")               << max << 0 << "" << "12345" << "";
        QTest::newRow("in place of a selection") << 10 << 2 << "" << "12345" << "12345";
        // The composing text takes the place of the two selected characters, so two of it fit:
        // "12".
        QTest::newRow("in place of the selection of a full box") << max << 2 << "" << "12345" << "12";
        // The commit "9" takes one of the three places, leaving two for composing: "12".
        QTest::newRow("after a commit")        << max - 3 << 0 << "9" << "12345" << "12";
        // Five places are left, so five of the million characters are laid out.
        QTest::newRow("a million characters")  << max - 5 << 0 << "" << QString(1 << 20, QLatin1Char('4')) << "44444";
        // clang-format on
    }
    void composingTextHasTheRoomOfTypedText() {
        QFETCH(int, length);
        QFETCH(int, selected);
        QFETCH(QString, commit);
        QFETCH(QString, composing);
        QFETCH(QString, shown);
        QWidget window;
        ui::TextBox box(&window);
        QLineEdit reference(&window);
        reference.setFont(box.font());
        reference.move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto compose = [](QLineEdit& line, const QString& text, const QString& commit,
                                const QString& composing) {
            line.setText(text);
            // The selection is cleared and the cursor put at 0, so the composing text goes at the
            // start, as in the box.
            line.setSelection(0, 0);
            line.setCursorPosition(0);
            // The Cursor attribute puts the input cursor at the end of the composing text, whose
            // rectangle is compared.
            QInputMethodEvent e(composing, {{QInputMethodEvent::Cursor, int(composing.size()), 1, {}}});
            e.setCommitString(commit);
            QApplication::sendEvent(&line, &e);
            return line.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        };
        const QString text(length, QLatin1Char('7'));
        box.setText(text);
        // A negative length selects backwards from selected to 0: for 2, the first two characters
        // are selected and the cursor stays at 0.
        box.setSelection(selected, -selected); // the cursor at the start
        QInputMethodEvent e(composing, {{QInputMethodEvent::Cursor, int(composing.size()), 1, {}}});
        e.setCommitString(commit);
        QApplication::sendEvent(&box, &e);
        const QRect seen = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The reference gets the text without its selected part and composes only what should fit,
        // so its cursor rectangle marks where the box's must be.
        const QRect expected = compose(reference, text.mid(selected), commit, shown);
        // Only the left edge is compared: it shows how much composed text the box laid out.
        QCOMPARE(seen.left(), expected.left());
        // Composing text is not part of text(); only the commit goes in, in place of the
        // selection.
        QCOMPARE(box.text(), commit + text.mid(selected));
    }

    // Out of sight the box lays out nothing, but it keeps its text, its cursor and what it shows.
    void hiddenBoxKeepsItsText() {
        QWidget window;
        auto* box = new ui::TextBox(&window);
        const QString full(ui::TextBox::MaxLength, QLatin1Char('7'));
        box->setText(full);
        // A cursor in the middle of the text, which must survive hiding and showing.
        box->setCursorPosition(12);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy changes(box, &QLineEdit::textChanged);

        // Read while hidden: the text must be there even though nothing is laid out.
        window.hide();
        QCOMPARE(box->text(), full);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(box->text(), full);
        // In Normal echo mode the shown text must equal the text, so nothing was dropped from what
        // is shown.
        QCOMPARE(box->displayText(), full);
        QCOMPARE(box->echoMode(), QLineEdit::Normal);
        QCOMPARE(box->cursorPosition(), 12);
        // Hiding and showing again reports no change of text.
        QCOMPARE(changes.count(), 0);
        // Once shown again the box still takes edits: one character goes.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text().size(), full.size() - 1);
    }

    // Removing text from the box, with the keys or the menu, records nothing either, and leaves the
    // cursor where the line edit puts it.
    void removingKeepsNoHistory_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        // With the cursor at 3 of "12345", backspace removes "3" ("1245", cursor at 2) and delete
        // removes "4" ("1235", cursor stays at 3).
        QTest::newRow("backspace") << "backspace"
                                   << "1245" << 2;
        QTest::newRow("delete") << "delete"
                                << "1235" << 3;
        // The selection (2, 2) is "34", so cut and delete from the menu both leave "125" with the
        // cursor at 2.
        QTest::newRow("cut") << "cut"
                             << "125" << 2;
        QTest::newRow("delete from the menu") << "menu delete"
                                              << "125" << 2;
    }
    void removingKeepsNoHistory() {
        QFETCH(QString, how);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        ui::TextBox box;
        box.setText("12345");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (how == "backspace" || how == "delete") {
            box.setCursorPosition(3);
            QTest::keyClick(&box, how == "backspace" ? Qt::Key_Backspace : Qt::Key_Delete);
        } else if (how == "cut") {
            box.setSelection(2, 2);
            QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
        } else {
            box.setSelection(2, 2);
            // The menu's delete entry removes the selection without putting it on the clipboard,
            // unlike the cut.
            chooseFromMenu(box, QLineEdit::tr("Delete"));
        }
        QCOMPARE(box.text(), after);
        QCOMPARE(box.cursorPosition(), cursorAfter);
        QVERIFY(!box.isUndoAvailable());
    }
};

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
