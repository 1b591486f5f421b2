/*
 * Checks the catalogue of exercise kinds as a whole and then kind by kind. The first test walks
 * every kind once: screens and menu/button pairs must be unique, kinds split 12 and 12 between the
 * addition menu "frmbasis" and the subtraction menu "frmbasis2", and both lookups must return the
 * catalogue's own entry. The later tests tie single fields to the kind's name or operation: the
 * one lowered rating scale, the fall step, the capital in the top message, the end mark and the
 * two themes. No application object is needed, so the tests run appless.
 */
#include "kinds/kinds.h"

#include <QtTest>

#include <set>
#include <string>

using namespace kinds;

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void screensAndButtonsAreUnique() {
        std::set<std::string_view> screens;
        std::set<std::pair<std::string_view, std::string_view>> buttons;
        // Index 0 counts kinds of "frmbasis" (addition), index 1 those of "frmbasis2".
        int perMenu[2] = {0, 0};
        for (const ExerciseKind& k : catalogue()) {
            // insert reports false in second on a duplicate screen, and the screen name becomes
            // the failure message.
            QVERIFY2(screens.insert(k.screen).second, k.screen.data());
            QVERIFY(buttons.insert({k.menu, k.menuButton}).second);
            QVERIFY(k.menu == "frmbasis" || k.menu == "frmbasis2");
            const bool addition = k.menu == "frmbasis";
            QCOMPARE(k.operation, addition ? Operation::Addition : Operation::Subtraction);
            ++perMenu[addition ? 0 : 1];
            // Pointers are compared, so each lookup must hand back the very entry of the
            // catalogue, not an equal copy.
            QCOMPARE(findByScreen(k.screen), &k);
            QCOMPARE(findByMenuButton(k.menu, k.menuButton), &k);
        }
        QCOMPARE(screens.size(), 24u);
        QCOMPARE(perMenu[0], 12);
        QCOMPARE(perMenu[1], 12);
        // A menu's own screen name belongs to no kind, so the lookup gives null.
        QCOMPARE(findByScreen("frmbasis"), nullptr);
        // Button names repeat between the menus; only menu and name together find a kind.
        QCOMPARE(findByMenuButton("frmbasis", "Cmd30")->name(), "H + E");
        QCOMPARE(findByMenuButton("frmbasis2", "Cmd30")->name(), "H - H");
        QCOMPARE(findByMenuButton("frmbasis", "cmdminE"), nullptr);
    }

    void singularKinds() {
        for (const ExerciseKind& k : catalogue()) {
            QCOMPARE(k.ratingScale == RatingScale::Lowered, k.name() == "H - T");
            // Only "H + T" falls in steps of 30; every other kind uses 20.
            QCOMPARE(k.fallStep, k.name() == "H + T" ? 30 : 20);
        }
    }

    void topMessage_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        for (const ExerciseKind& k : catalogue()) {
            // Every addition kind, and of the subtractions only "H - H" and "HT - T", starts its
            // message with a capital D.
            const bool capital =
                k.operation == Operation::Addition || k.name() == "H - H" || k.name() == "HT - T";
            QTest::newRow(k.screen.data()) << QString::fromUtf8(k.name().data(), k.name().size())
                                           << (capital ? "Dat is SUPER" : "dat is SUPER");
        }
    }
    void topMessage() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // A row carries only the kind's name, so the kind is found again by scanning the
        // catalogue.
        for (const ExerciseKind& k : catalogue())
            if (QString::fromUtf8(k.name().data(), k.name().size()) == kind)
                QCOMPARE(QString::fromUtf8(k.topMessage.data(), k.topMessage.size()), message);
    }

    void endMarkFollowsTheFirstTerm() {
        // Kinds whose first term is whole hundreds end in ".", the others in "?".
        for (const ExerciseKind& k : catalogue()) {
            // For example "H + T" and "H - H" end in ".", while "HT - H" or "HTE + E" end in "?".
            const bool wholeHundreds = k.name().starts_with("H ");
            QCOMPARE(k.endMark, wholeHundreds ? '.' : '?');
        }
    }

    void themes() {
        const Theme& add = themeOf(Operation::Addition);
        const Theme& sub = themeOf(Operation::Subtraction);
        QCOMPARE(std::string_view(add.instruction),
                 "Terwijl de optellingen naar beneden vallen moet je ze oplossen.");
        QCOMPARE(std::string_view(sub.instruction),
                 "Terwijl de aftrekkingen naar beneden vallen, moet je ze oplossen.");
        // The extra parentheses keep the macro from splitting its argument at the commas of the
        // braced initialiser.
        QVERIFY(add.screenBackground == (Rgb{255, 192, 128}));
        QVERIFY(sub.areaColour == (Rgb{0, 64, 0}));
        QVERIFY(std::string_view(add.picture) != sub.picture);
    }
};

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
