// What a screen reader finds on the screens a pupil uses: names, descriptions, the captions of the
// score and the seconds, and the windows with their titles.
#include "app/chooserscreen.h"
#include "app/farewellscreen.h"
#include "app/welcomescreen.h"
#include "drill/drillscreen.h"
#include "menus/menuscreen.h"
#include "randomscripts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>

namespace {

// Gives the accessible interface Qt builds for the widget, as a screen reader would query it;
// names() checks it for null, while the other tests read from it at once.
QAccessibleInterface* reader(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

// What a listener tells apart in a text: its letters and digits, whatever their case.
QString words(const QString& text) {
    // Keeps only letters and digits, lower-cased, so "Oei een fout !" and "oei, een fout" both
    // become "oeieenfout" and count as the same words.
    QString w;
    for (const QChar c : text)
        if (c.isLetterOrNumber()) w += c.toLower();
    return w;
}

} // namespace

// Builds each screen once in initTestCase and shares it across all the tests, which show a screen
// and hide it again at their end so that the next test finds it hidden.
class TestAccessibility : public QObject {
    Q_OBJECT

    app::WelcomeScreen* welcome_ = nullptr;
    app::ChooserScreen* chooser_ = nullptr;
    app::FarewellScreen* farewell_ = nullptr;
    menus::MenuScreen* addition_ = nullptr;
    menus::MenuScreen* subtraction_ = nullptr;
    // Built on the "train40" kind with a reference to chooser_, so it is made after chooser_ and
    // deleted before it.
    drill::DrillScreen* drill_ = nullptr;

    // Finds a screen by its object name among the six built here, or gives nullptr when none has
    // that name.
    QWidget* screen(const QString& name) const {
        for (QWidget* s :
             std::initializer_list<QWidget*>{welcome_, chooser_, farewell_, addition_, subtraction_, drill_})
            if (s->objectName() == name) return s;
        return nullptr;
    }
    QWidget* control(const QString& screenName, const QString& name) const {
        QWidget* s = screen(screenName);
        // A control named like its screen is the screen itself, so rows such as
        // "train40"/"train40" check the window and its title.
        return s->objectName() == name ? s : s->findChild<QWidget*>(name);
    }

private slots:
    void initTestCase() {
        welcome_ = new app::WelcomeScreen;
        chooser_ = new app::ChooserScreen;
        farewell_ = new app::FarewellScreen;
        addition_ = new menus::MenuScreen(kinds::Operation::Addition);
        subtraction_ = new menus::MenuScreen(kinds::Operation::Subtraction);
        // chooser_ must exist already, since the drill screen is handed a reference to it.
        drill_ = new drill::DrillScreen(*kinds::findByScreen("train40"), *chooser_);
        drill_->setRandomSource(std::make_unique<CyclingSource>(std::vector{2, 3, 4, 5})); // 230 + 40 = ?
    }
    // The drill screen goes first, while the chooser it refers to still exists.
    void cleanupTestCase() {
        delete drill_;
        for (QWidget* s :
             std::initializer_list<QWidget*>{welcome_, chooser_, farewell_, addition_, subtraction_})
            delete s;
    }

    // One row per control: its screen, its object name, the role and the exact Name and
    // Description a reader must give; an empty description means none is expected.
    void names_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // Roles are stored as int because the role column holds ints.
        const int button = QAccessible::Button, window = QAccessible::Window;
        QTest::newRow("start") << "train40"
                               << "cmdStart" << button << "start"
                               << "";
        QTest::newRow("stop") << "train40"
                              << "Cmdstop" << button << "stop"
                              << "";
        // Its tooltip "Oei een fout !" only says the name again.
        QTest::newRow("oops") << "train40"
                              << "cmdoeifout" << button << "oei, een fout"
                              << "";
        QTest::newRow("chooser's stop sign") << "frmSplash"
                                             << "Command1" << button << "tot de volgende keer"
                                             << "";
        QTest::newRow("plus, by its caption") << "frmSplash"
                                              << "cmdplus" << button << "plus"
                                              << "alle optellingen";
        QTest::newRow("welcome, by its caption") << "frmmecenaat1"
                                                 << "cmdkombinnen" << button << "Klik hier en start !"
                                                 << "";
        QTest::newRow("addition menu's einde") << "frmbasis"
                                               << "Cmdeinde" << button << "einde"
                                               << "Tot de volgende keer.";
        QTest::newRow("subtraction menu's einde") << "frmbasis2"
                                                  << "Cmdeinde" << button << "einde"
                                                  << "Tot de volgende keer.";
        // QCOMPARE is exact here, so the trailing blank in "HT + T " must be there, unlike in
        // noNameIsReadTwice, which ignores blanks.
        QTest::newRow("a kind, by its caption") << "frmbasis"
                                                << "Cmd60" << button << "HT + T "
                                                << "940 + 30";
        // Text to read: the menus' goal line, the explanation box and the frame's caption.
        const int text = QAccessible::StaticText;
        QTest::newRow("goal line")
            << "frmbasis"
            << "txtdoel" << text
            << "In 1 minuut zoveel mogelijk oefeningen maken van 1 bepaalde soort optellingen. "
            << "";
        // The explanation box reads empty while the pointer is over none of the menu's kinds.
        QTest::newRow("explanation, empty") << "frmbasis2"
                                            << "txtinfo" << text << ""
                                            << "";
        QTest::newRow("frame") << "frmbasis"
                               << "frameTE" << int(QAccessible::Grouping) << "derde leerjaar"
                               << "";
        QTest::newRow("drill screen") << "train40"
                                      << "train40" << window << "HT + T"
                                      << "";
        QTest::newRow("addition menu") << "frmbasis"
                                       << "frmbasis" << window << "KIES OM DE OPTELLING TE OEFENEN"
                                       << "";
        QTest::newRow("farewell's progress bar")
            << "frminfo"
            << "ProgressBar1" << int(QAccessible::ProgressBar) << "afsluiten"
            << "";
        QTest::newRow("subtraction menu") << "frmbasis2"
                                          << "frmbasis2" << window << "KIES OM DE AFTREKKING TE OEFENEN"
                                          << "";
    }
    void names() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QWidget* w = this->control(screen, control);
        QVERIFY(w);
        QAccessibleInterface* r = reader(w);
        QVERIFY(r);
        // Cast to int to match the column's type.
        QCOMPARE(int(r->role()), role);
        QCOMPARE(r->text(QAccessible::Name), name);
        QCOMPARE(r->text(QAccessible::Description), description);
    }

    // No control says its name twice: a description that only repeats the name (whatever its case,
    // punctuation and blanks) is left out.
    void noNameIsReadTwice() {
        for (const QString screen :
             {"frmmecenaat1", "frmSplash", "frminfo", "frmbasis", "frmbasis2", "train40"}) {
            QWidget* s = this->screen(screen);
            // The screen is put in front of its children so that the window's own title and
            // description are checked too.
            QList<QWidget*> all = s->findChildren<QWidget*>();
            all.prepend(s);
            for (QWidget* w : all) {
                QAccessibleInterface* r = reader(w);
                // Widgets with no accessible interface are passed over.
                if (!r) continue;
                const QString name = r->text(QAccessible::Name),
                              description = r->text(QAccessible::Description);
                // A name without letters or digits passes whatever its description says.
                QVERIFY2(words(name).isEmpty() || words(name) != words(description),
                         qPrintable(screen + "/" + w->objectName() + ": " + name + " / " + description));
            }
        }
    }

    // The explanation box is read by its text, as it changes. (That a screen reader hears of the change
    // is seen through the AT-SPI bridge, in tst_atspi.)
    void explanationTellsItsChanges() {
        // The box is fetched before the menu is shown, as a reader would find it.
        QWidget* info = control("frmbasis", "txtinfo");
        addition_->showScreen();
        QWidget* button = control("frmbasis", "Cmd60");
        const QPoint middle = button->rect().center();
        // Sent straight to the button with sendEvent, so neither the real pointer nor the window's
        // place on the screen plays a part; the local point is the button's centre and the global
        // one is mapped from it.
        QMouseEvent move(QEvent::MouseMove, middle, button->mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(button, &move);
        // Compared exactly, leading blanks and line breaks included.
        QCOMPARE(reader(info)->text(QAccessible::Name),
                 QString(" Honderdtallen en tientallen\n plus \ntientallen \nis gelijk aan HT"));
        addition_->hide();
    }

    // At the end of a game the rating comes up as an alert with its message. (That it is announced is
    // seen through the AT-SPI bridge, in tst_atspi.)
    void ratingIsAnAlert() {
        drill_->showScreen();
        // Starts a game with no answers typed before the countdown runs out.
        QTest::mouseClick(control("train40", "cmdStart"), Qt::LeftButton);
        auto* countdown = drill_->findChild<QTimer*>("Tmrchrono");
        // 61 timeouts, invoked directly, take the countdown past its end without waiting a minute.
        for (int i = 0; i < 61; ++i)
            QMetaObject::invokeMethod(countdown, "timeout");
        QAccessibleInterface* memo = reader(control("train40", "Lblmemo"));
        QCOMPARE(memo->role(), QAccessible::AlertMessage);
        // With nothing answered, the rating is the one for too slow, leading blank included.
        QCOMPARE(memo->text(QAccessible::Name), QString(" Dat is te traag"));
        drill_->hide();
    }

    // The answer box is named, and described by the sum that falls while the pupil types.
    void answerBoxReadsTheSum() {
        // The name and role are checked before the screen is shown and a game begins.
        auto* answer = control("train40", "txtAntwoord");
        QCOMPARE(reader(answer)->role(), QAccessible::EditableText);
        QCOMPARE(reader(answer)->text(QAccessible::Name), QString("antwoord"));
        drill_->showScreen();
        QTest::mouseClick(control("train40", "cmdStart"), Qt::LeftButton);
        // The first sum comes from the script set in initTestCase.
        QCOMPARE(reader(answer)->text(QAccessible::Description), QString("230 + 40 = ?"));
        // The script is swapped before typing, so the sum that follows the answer comes from this
        // one.
        drill_->setRandomSource(std::make_unique<CyclingSource>(std::vector{1, 2, 3, 5})); // 120 + 30 = ?
        // 270 answers 230 + 40, which brings on the next sum.
        QTest::keyClicks(answer, "270");
        QCOMPARE(reader(answer)->text(QAccessible::Description), QString("120 + 30 = ?"));
        drill_->hide();
    }

    // Numbers that change are tied to the captions that say what they count.
    void numbersAndTheirCaptions_data() {
        // Each row names a changing value label and the captions that must label it.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("score") << "train40"
                               << "Lbltotaal" << QStringList{"oefeningen juist"};
        // The seconds have two captions, one on each side of the number.
        QTest::newRow("seconds") << "train40"
                                 << "Lblchrono" << QStringList{"nog", "seconden"};
        QTest::newRow("date") << "train40"
                              << "Lblmoment" << QStringList{"Vandaag :"};
        QTest::newRow("time") << "train40"
                              << "Lblnu" << QStringList{"Tijdstip :"};
        QTest::newRow("exercises made") << "frmSplash"
                                        << "lblgemaakt" << QStringList{"Aantal gemaakte oefeningen"};
    }
    void numbersAndTheirCaptions() {
        QFETCH(QString, screen);
        QFETCH(QString, value);
        QFETCH(QStringList, captions);
        // Reads the value label's Label relations, the captions that describe it.
        QAccessibleInterface* r = reader(control(screen, value));
        QStringList found;
        for (const auto& [label, relation] : r->relations(QAccessible::Label)) {
            found << label->text(QAccessible::Name);
            // And the other way round: the caption labels the value.
            const auto back = label->relations(QAccessible::Labelled);
            // The interfaces are compared by pointer, as Qt hands out one cached interface per
            // object.
            QVERIFY(std::any_of(back.begin(), back.end(), [&](const auto& rel) { return rel.first == r; }));
        }
        // Both lists are sorted so that the order in which relations come back does not matter; a
        // caption given twice still makes the comparison fail.
        found.sort();
        captions.sort();
        QCOMPARE(found, captions);
    }
};

// Creates the application and runs the private slots in the order they are declared, each _data
// slot feeding rows to its test.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
