// The screens of the program as the pupil sees them: centring, menus and their hover texts.
#include "menus/menulayout.h"
#include "programdriver.h"
#include "ui/screen.h"

#include <QMenu>
#include <QScreen>

namespace {

// Whether every text of a screen fits its control, in the fonts this system has.
void checkTextsFit(QWidget* screen) {
    // Each label's text must fit its contents rect: a word-wrapped label is checked by height, and
    // any other label is checked line by line in width only, with its height never checked.
    for (QLabel* l : screen->findChildren<QLabel*>()) {
        QStringList texts{l->text()};
        if (l->objectName() == "Lblmoment") {
            // The date panel shows every month some day, in Dutch and in English.
            texts.clear();
            // Day 28 exists in every month, February included, so each of the 24 texts is a valid
            // date.
            for (const QLocale& locale : {QLocale(QLocale::Dutch), QLocale(QLocale::English)})
                for (int month = 1; month <= 12; ++month)
                    texts << drill::dateText(locale, QDate(2026, month, 28));
        }
        const QRect box = l->contentsRect();
        for (const QString& text : texts) {
            if (l->wordWrap()) {
                QVERIFY2(l->fontMetrics().boundingRect(box, Qt::TextWordWrap, text).height() <= box.height(),
                         qPrintable(screen->objectName() + " " + l->objectName()));
                continue;
            }
            for (const QString& line : text.split('\n'))
                QVERIFY2(l->fontMetrics().horizontalAdvance(line) <= box.width(),
                         qPrintable(screen->objectName() + " " + l->objectName() + ": " + line + " (in " +
                                    QFontInfo(l->font()).family() + ")"));
        }
    }
    // Eight pixels of each button's width must stay free of text.
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width() - 8,
                 qPrintable(screen->objectName() + " " + b->objectName()));
}

} // namespace

// Drives the program through ProgramDriver, built anew in each test, and checks where screens are
// placed and what their texts, tooltips and hover info say.
class TestScreens : public QObject {
    Q_OBJECT

private slots:
    // The two large sizes exceed the display only if it is smaller than 2000 by 3000; the clamp
    // checks below run only when they do.
    void centring_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(300, 200);
        QTest::newRow("wider than the display") << QSize(2000, 100);
        QTest::newRow("taller than the display") << QSize(100, 3000);
    }
    void centring() {
        QFETCH(QSize, size);
        QWidget w;
        w.setFixedSize(size);
        ui::CenterOnScreen(&w);
        const QRect display = w.screen()->geometry(), free = w.screen()->availableGeometry();
        // Left := (display − outer) / 2 in twips, but never left of or above the display's free area.
        const QPoint centred =
            display.topLeft() + QPoint(ui::px((display.width() - size.width()) * 15 / 2.0),
                                       ui::px((display.height() - size.height()) * 15 / 2.0));
        // On a 1280-wide display, a 300-wide window gives (1280 − 300) × 15 / 2 = 7350 twips,
        // which ui::px turns into the expected x; a 2000-wide one gives −5400, so the max picks
        // free.left().
        QCOMPARE(w.pos(), QPoint(std::max(centred.x(), free.left()), std::max(centred.y(), free.top())));
        if (size.width() > display.width()) QCOMPARE(w.pos().x(), free.left());
        if (size.height() > display.height()) QCOMPARE(w.pos().y(), free.top());
    }

    void innerScreensCentreWithinTheFrame() {
        ProgramDriver p;
        QWidget* welcome = p.screen("frmmecenaat1");
        const QRect display = welcome->screen()->geometry();
        // Unlike the window case, the welcome screen's position is compared without any clamp to a
        // free area.
        QCOMPARE(welcome->pos(), QPoint(ui::px((display.width() - welcome->width()) * 15 / 2.0),
                                        ui::px((display.height() - welcome->height()) * 15 / 2.0)));
        // Moved away, it comes back to the middle when it is activated again.
        p.click("frmmecenaat1", "cmdkombinnen");
        QWidget* chooser = p.screen("frmSplash");
        // Moved to the corner first, so the comparison below can only pass if activation recentres
        // it.
        chooser->move(0, 0);
        p.click("frmSplash", "Command1");
        p.frame()->basisItem()->trigger(); // the chooser becomes the active inner screen again
        QCOMPARE(chooser->pos(), QPoint(ui::px((display.width() - chooser->width()) * 15 / 2.0),
                                        ui::px((display.height() - chooser->height()) * 15 / 2.0)));
    }

    void noTextIsCutOff() {
        ProgramDriver p;
        checkTextsFit(p.screen("frmmecenaat1"));
        p.click("frmmecenaat1", "cmdkombinnen");
        checkTextsFit(p.screen("frmSplash"));
        // chooserButton is a const char*, so it is wrapped in a QByteArray to compare contents,
        // not pointers.
        for (const char* chooserButton : {"cmdplus", "cmdmin"}) {
            p.click("frmSplash", chooserButton);
            auto* menu = static_cast<menus::MenuScreen*>(
                p.screen(chooserButton == QByteArray("cmdplus") ? "frmbasis" : "frmbasis2"));
            checkTextsFit(menu);
            for (const kinds::ExerciseKind& k : kinds::catalogue()) {
                // Only the kinds of the open menu's operation are opened; the others belong to the
                // other menu.
                if (menus::menuName(k.operation) != menu->objectName()) continue;
                // Each drill screen is opened and left through the flow directly, so the next kind
                // starts from the menu again without its button being clicked.
                p.flow->kindChosen(menu, k);
                auto* drill = static_cast<drill::DrillScreen*>(p.screen(k.screen.data()));
                checkTextsFit(drill);
                p.flow->drillLeaving(drill);
            }
            // The stop sign returns to the chooser, whose other button is clicked in the next
            // round.
            p.click(qPrintable(menu->objectName()), "Cmdeinde");
        }
        p.click("frmSplash", "Command1");
        checkTextsFit(p.screen("frminfo"));
    }

    void chooserLayout() {
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        QCOMPARE(p.text("frmSplash", "Label1"), QString("Aantal gemaakte oefeningen"));
        QCOMPARE(p.control("frmSplash", "cmdplus")->toolTip(), QString("alle optellingen"));
        QCOMPARE(p.control("frmSplash", "cmdmin")->toolTip(), QString("alle aftrekkingen"));
        QCOMPARE(p.control("frmSplash", "Command1")->toolTip(), QString("tot de volgende keer"));
        // The chooser opens with the focus on the addition button, which is the button the Return
        // key below presses.
        QCOMPARE(QApplication::focusWidget(), p.control("frmSplash", "cmdplus"));
        // Enter on the focused button opens the menu, as a click does.
        QTest::keyClick(p.control("frmSplash", "cmdplus"), Qt::Key_Return);
        QVERIFY(p.shown("frmbasis"));
        // The label sized to its text stays on the board.
        QWidget* name = p.control("frmSplash", "lblProductName");
        QVERIFY(name->width() < ui::px(4095 + 1000));
        // The expected place is given in twips and converted by ui::px.
        QCOMPARE(name->pos(), QPoint(ui::px(360), ui::px(480)));
    }

    void menuButtons() {
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        p.frame()->setEnabled(true); // only to reach the other menu too
        p.click("frmSplash", "cmdmin");
        // Every catalogue kind needs its button on its own menu, with caption and tooltip taken
        // from the catalogue; both are read with their size, so no terminating null is relied on.
        for (const kinds::ExerciseKind& k : kinds::catalogue()) {
            auto* b = p.control<QAbstractButton>(k.menu.data(), k.menuButton.data());
            QVERIFY2(b, k.menuButton.data());
            QCOMPARE(b->text(), QString::fromUtf8(k.buttonCaption.data(), k.buttonCaption.size()));
            QCOMPARE(b->toolTip(), QString::fromUtf8(k.example.data(), k.example.size()));
            // Widths are 1935 twips on the addition menu and 2175 on the subtraction menu.
            QCOMPARE(b->width(), ui::px(k.menu == "frmbasis" ? 1935 : 2175));
        }
        // Buttons marked as the frame's own lie in it, at the same place on the menu.
        QWidget* framed = p.control("frmbasis", "cmd90b");
        QCOMPARE(framed->parentWidget()->objectName(), QString("frameTE"));
        // mapTo gives the button's place relative to the menu screen, so lying inside frameTE does
        // not change the expected 6240, 2400 twips.
        QCOMPARE(framed->mapTo(p.screen("frmbasis"), QPoint(0, 0)), QPoint(ui::px(6240), ui::px(2400)));
        QCOMPARE(p.control("frmbasis2", "Cmdeinde")->toolTip(), QString("Einde"));
        // The stop sign has a tooltip only on the subtraction menu.
        QCOMPARE(p.control("frmbasis", "Cmdeinde")->toolTip(), QString());
        QCOMPARE(p.screen("frmbasis2")->windowTitle(), QString("KIES OM DE AFTREKKING TE OEFENEN"));
        // The anchored pattern counts only children named exactly imgvoet(n), where n is made of
        // digits.
        QCOMPARE(p.screen("frmbasis")
                     ->findChildren<ui::Picture*>(QRegularExpression("^imgvoet\\(\\d+\\)$"))
                     .size(),
                 18);
    }

    // Qt's own texts are Dutch whatever the system's language: the answer box's context menu.
    void contextMenuInDutch() {
        // An English default locale is set before the program starts, so Dutch texts cannot come
        // from QLocale's default.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", "cmdplus");
        p.openKind("train40", {2, 3, 4, 5});
        p.click("train40", "cmdStart");
        auto* answer = p.control<QLineEdit>("train40", "txtAntwoord");
        QTest::keyClicks(answer, "27");
        const std::unique_ptr<QMenu> menu(answer->createStandardContextMenu());
        QStringList texts;
        // Keeps the text before any tab and drops the mnemonic marker, so a text such as
        // "&Knippen\tCtrl+X" becomes "Knippen".
        for (const QAction* a : menu->actions())
            if (!a->isSeparator())
                texts << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        QCOMPARE(texts, (QStringList{"Ongedaan maken", "Opnieuw", "Knippen", "Kopiëren", "Plakken",
                                     "Verwijderen", "Alles selecteren"}));
        // Restores a default so that later test functions in this process do not run under US
        // English.
        QLocale::setDefault(QLocale::system());
    }

    void hoverTexts_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("over");
        QTest::addColumn<QString>("expected"); // "=" leaves the button's text standing
        QTest::addColumn<QPoint>("at");        // where on the target; (-1, -1) is its middle
        QTest::newRow("button") << "frmbasis"
                                << "Cmd60"
                                << " Honderdtallen en tientallen\r\n plus \r\ntientallen \r\nis gelijk aan HT"
                                << QPoint(-1, -1);
        QTest::newRow("five lines")
            << "frmbasis2"
            << "Cmd20"
            << " Honderdtallen en tientallen en eenheden \r\n  min \r\nhonderdtallen en "
               "tientallen en eenheden \r\nis gelijk aan HTE\r\noefeningen zonder brug"
            << QPoint(-1, -1);
        // An empty target means the menu's own background, at a spot that hoverTexts picks; an
        // empty expected text means the info area is cleared.
        QTest::newRow("bare background") << "frmbasis"
                                         << ""
                                         << "" << QPoint(-1, -1);
        // A shape on the background clears the text as the bare background does, unlike the
        // targets below marked "=".
        QTest::newRow("shape on the background") << "frmbasis"
                                                 << "shpmerelwerk"
                                                 << "" << QPoint(36, 4);
        QTest::newRow("frame") << "frmbasis"
                               << "frameTE"
                               << " Optellen in het derde leerjaar " << QPoint(77, 120);
        QTest::newRow("frame 2") << "frmbasis2"
                                 << "frameTE"
                                 << " Aftrekkingen maken in het derde leerjaar " << QPoint(-1, -1);
        QTest::newRow("stop sign") << "frmbasis2"
                                   << "Cmdeinde"
                                   << " Tot de volgende keer. " << QPoint(-1, -1);
        QTest::newRow("mascot")
            << "frmbasis"
            << "imgmerelwerk"
            << " Merelwerk maakte van 1999 - 2006 software\r\nvanuit de praktijk van taakklas en "
               "zorgteam \r\n\r\n www.merelwerk.be "
            << QPoint(-1, -1);
        QTest::newRow("paw print") << "frmbasis"
                                   << "imgvoet(4)"
                                   << "=" << QPoint(-1, -1);
        QTest::newRow("heading") << "frmbasis"
                                 << "Lblinfo"
                                 << "=" << QPoint(-1, -1);
        QTest::newRow("goal") << "frmbasis2"
                              << "txtdoel"
                              << "=" << QPoint(-1, -1);
        QTest::newRow("info box") << "frmbasis"
                                  << "txtinfo"
                                  << "=" << QPoint(-1, -1);
        QTest::newRow("author's name") << "frmbasis"
                                       << "Lblidee"
                                       << "=" << QPoint(-1, -1);
        QTest::newRow("dog") << "frmbasis2"
                             << "Image8"
                             << "=" << QPoint(-1, -1);
    }
    void hoverTexts() {
        QFETCH(QString, menu);
        QFETCH(QString, over);
        QFETCH(QString, expected);
        QFETCH(QPoint, at);
        ProgramDriver p;
        p.click("frmmecenaat1", "cmdkombinnen");
        p.click("frmSplash", menu == "frmbasis" ? "cmdplus" : "cmdmin");
        auto* m = static_cast<menus::MenuScreen*>(p.screen(qPrintable(menu)));
        QVERIFY(QTest::qWaitForWindowActive(m));
        // First a button's explanation, then the pointer moves on.
        QWidget* start = p.control(qPrintable(menu), menu == "frmbasis" ? "Cmd40" : "Cmd30");
        ProgramDriver::hover(start, QPoint(5, 5));
        QTRY_VERIFY(!m->infoText().isEmpty());
        const QString before = m->infoText();
        QWidget* target = over.isEmpty() ? m : p.control(qPrintable(menu), qPrintable(over));
        QVERIFY(target);
        // A free spot of the bare background, or the middle of the target unless the row says where.
        if (over.isEmpty())
            at = QPoint(5, ui::px(4900));
        else if (at == QPoint(-1, -1))
            at = target->rect().center();
        ProgramDriver::hover(target, at);
        // A fixed wait rather than a retrying check: rows that expect the text to stay would pass
        // at once, before the hover had any effect.
        QTest::qWait(20);
        QCOMPARE(m->infoText(), expected == "=" ? before : expected);
    }
};

// Unlike the appless main of the platform test, QTEST_MAIN creates an application object, which
// these widgets need.
QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
