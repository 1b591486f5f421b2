#include "accessibility.h"

#include "controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace ui {

namespace {

constexpr const char* AnnouncementProperty = "hrAnnouncement";

bool sameWords(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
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
            return sameWords(description, text(QAccessible::Name)) ? QString() : description;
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
    return nullptr;
}

} // namespace

void installAccessibility() {
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

void makeAnnouncement(QWidget* label) {
    label->setProperty(AnnouncementProperty, true);
}

void announce(QWidget* label) {
    if (!label->isVisible()) return;
    // Shown, an alert is read out at once; the event says so to those that wait for it.
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label)) {
        QAccessibleAnnouncementEvent spoken(label, iface->text(QAccessible::Name));
        spoken.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
        QAccessible::updateAccessibility(&spoken);
    }
#endif
}

} // namespace ui
