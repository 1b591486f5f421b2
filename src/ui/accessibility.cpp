#include "accessibility.h"

#include "controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace ui {

namespace {

constexpr const char* AnnouncementProperty = "hrAnnouncement";
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
constexpr const char* AnnouncerProperty = "hrAnnouncer";
constexpr const char* AnnouncerName = "hrAnnouncer";
#endif

// The words of a text: letters and digits, in lower case, without punctuation or blanks.
QString words(const QString& text) {
    QString w;
    for (const QChar c : text)
        if (c.isLetterOrNumber()) w += c.toLower();
    return w;
}

// A picture button: named by its caption (or its own name where it has none), described by its
// tooltip unless the tooltip only says the name again, and pressed as any button is.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        auto* button = static_cast<QAbstractButton*>(widget());
        switch (t) {
        case QAccessible::Name: {
            const QString name = button->accessibleName();
            return name.isEmpty() ? QString(button->text()).remove(QLatin1Char('&')) : name;
        }
        case QAccessible::Description: {
            const QString description = QAccessibleWidget::text(t);
            return onlyRepeats(description, text(QAccessible::Name)) ? QString() : description;
        }
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            if (widget()->isEnabled()) static_cast<QAbstractButton*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// Text shown for reading: an information box (its lines), a frame's caption, an announcement.
class TextAccessible : public QAccessibleWidget {
public:
    TextAccessible(QWidget* w, QAccessible::Role role)
        : QAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        if (auto* box = qobject_cast<InfoBox*>(widget()))
            return box->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (auto* frame = qobject_cast<Frame*>(widget())) return frame->caption();
        if (auto* label = qobject_cast<QLabel*>(widget())) return label->text();
        return {};
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = qobject_cast<InfoBox*>(widget()) != nullptr;
        return s;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String(PictureButton::staticMetaObject.className()))
        return new ButtonAccessible(w);
    if (className == QLatin1String(InfoBox::staticMetaObject.className()))
        return new TextAccessible(w, QAccessible::StaticText);
    if (className == QLatin1String(Frame::staticMetaObject.className()))
        return new TextAccessible(w, QAccessible::Grouping);
    if (className == QLatin1String("QLabel") && object->property(AnnouncementProperty).toBool())
        return new TextAccessible(w, QAccessible::AlertMessage);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (className == QLatin1String("QWidget") && object->property(AnnouncerProperty).toBool())
        return new TextAccessible(w, QAccessible::Notification);
#endif
    return nullptr;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before Qt 6.8 a program has no way to hand a screen reader a text to say. What Orca (43 and
// later) says by itself is a notification that comes up: each window gets one, of no size, that
// comes up anew with every text. It stays up in between, so that a screen reader that looks at it a
// little later still finds the text.
QWidget* announcer(QWidget* about) {
    QWidget* window = about->window();
    auto* announcer = window->findChild<QWidget*>(QLatin1String(AnnouncerName), Qt::FindDirectChildrenOnly);
    if (!announcer) {
        announcer = new QWidget(window);
        announcer->setObjectName(QLatin1String(AnnouncerName));
        announcer->setProperty(AnnouncerProperty, true);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setGeometry(0, 0, 0, 0);
    }
    return announcer;
}
#endif

} // namespace

void installAccessibility() {
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

void makeAnnouncement(QWidget* label) {
    label->setProperty(AnnouncementProperty, true);
}

void describeAloud(QWidget* control, const QString& description) {
    const bool changes = control->accessibleDescription() != description;
    control->setAccessibleDescription(description);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (changes && control->hasFocus()) return;
#else
    // Qt 6.4 hands a screen reader the control itself as the new description: Orca says nothing.
    Q_UNUSED(changes);
#endif
    announce(control, description, Politeness::Polite);
}

bool onlyRepeats(const QString& description, const QString& name) {
    return words(description) == words(name);
}

void announce(QWidget* label) {
    if (!label->isVisible()) return;
    // Shown, an alert is read out at once; the event says so to those that wait for it.
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label))
        announce(label, iface->text(QAccessible::Name), Politeness::Assertive);
}

void announce(QWidget* about, const QString& text, Politeness politeness) {
    if (!QAccessible::isActive() || text.trimmed().isEmpty()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent spoken(about, text);
    spoken.setPoliteness(politeness == Politeness::Assertive ? QAccessible::AnnouncementPoliteness::Assertive
                                                             : QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&spoken);
#else
    // Orca 43 says a notification as it comes, after what it is saying: it is always polite.
    Q_UNUSED(politeness);
    QWidget* a = announcer(about);
    a->hide();
    a->setAccessibleName(text);
    a->show();
#endif
}

} // namespace ui
