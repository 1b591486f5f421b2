// The one-line text box takes pastes as a paste does, but records nothing it could undo.
#include "ui/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest>

class TestTextBox : public QObject {
    Q_OBJECT

private slots:
    void pasteKeepsNoHistory_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("selectionLength"); // from the cursor on; 0: none
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        QTest::addColumn<int>("maxLength");
        const int none = std::numeric_limits<int>::max(); // as the program's boxes have it

        // clang-format off
        QTest::newRow("into an empty box")              << "" << 0 << 0 << "123" << "ctrl+v" << "123" << 3 << none;
        QTest::newRow("at the cursor")                  << "19" << 1 << 0 << "23" << "ctrl+v" << "1239" << 3 << none;
        QTest::newRow("over the selection")             << "12345" << 1 << 3 << "x" << "shift+insert" << "1x5" << 2 << none;
        QTest::newRow("from the context menu")          << "45" << 2 << 0 << "6" << "menu" << "456" << 3 << none;
        QTest::newRow("the menu, over everything")      << "45" << 0 << 2 << "7" << "menu" << "7" << 1 << none;
        QTest::newRow("what does not fit is left out")  << "123" << 1 << 0 << "abcdef" << "ctrl+v" << "1ab23" << 3 << 5;
        QTest::newRow("fits in place of the selection") << "123" << 1 << 1 << "abcdef" << "ctrl+v" << "1abc3" << 4 << 5;
        // clang-format on
        const QString big(1 << 20, QLatin1Char('7'));
        QTest::newRow("1 MB") << "" << 0 << 0 << big << "ctrl+v" << big << int(big.size()) << none;
    }
    void pasteKeepsNoHistory() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(int, selectionLength);
        QFETCH(QString, clipboard);
        QFETCH(QString, how);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        QFETCH(int, maxLength);

        ui::TextBox box;
        box.setMaxLength(maxLength);
        box.setText(before);
        if (selectionLength > 0)
            box.setSelection(cursor, selectionLength);
        else
            box.setCursorPosition(cursor);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QApplication::clipboard()->setText(clipboard);
        QSignalSpy changes(&box, &QLineEdit::textChanged);

        if (how == "ctrl+v") {
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        } else if (how == "shift+insert") {
            QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(&box, &e);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* paste = nullptr; // Qt's own text: no translation is loaded here
            for (QAction* a : menu->actions())
                if (a->text().startsWith("&Paste")) paste = a;
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        }

        QCOMPARE(box.text(), after);
        QCOMPARE(box.cursorPosition(), cursorAfter);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), after);
        QVERIFY(!box.isUndoAvailable());
    }
};

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
