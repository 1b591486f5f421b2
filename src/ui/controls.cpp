/*
 * Turns a screen's table of Control rows into widgets and gives them the look they share. build()
 * walks the table once: it makes each widget through create(), names it, colours it with
 * setColours(), places it and keeps it in a Controls map by name. A second walk then links caption
 * labels to the controls they name. A row's parent is looked up in that map, so it must come
 * earlier in the table, but a caption may name a later row. A PictureBox leaves its border width
 * in the hrInset property, and build() adds that to its children's positions.
 */
#include "controls.h"

#include "accessibility.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>

namespace ui {

void setColours(QWidget* w, std::optional<QRgb> back, std::optional<QRgb> fore) {
    QPalette pal = w->palette();
    // Each of the three colour groups gets the same colours, so a widget looks the same enabled,
    // disabled or in an inactive window.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (back) {
            const QColor c = QColor::fromRgb(*back);
            pal.setColor(group, QPalette::Window, c);
            pal.setColor(group, QPalette::Base, c);
            pal.setColor(group, QPalette::Button, c);
        }
        // Without a text colour of its own, the Active text colours are copied into every group,
        // so disabled text is never greyed. For the Active group this copies the colour onto
        // itself.
        if (fore) {
            const QColor c = QColor::fromRgb(*fore);
            pal.setColor(group, QPalette::WindowText, c);
            pal.setColor(group, QPalette::Text, c);
            pal.setColor(group, QPalette::ButtonText, c);
        } else {
            // Keep the enabled look of the text when disabled.
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                pal.setColor(group, role, pal.color(QPalette::Active, role));
        }
    }
    w->setPalette(pal);
    // Only a widget with a background of its own fills it; without one, a label shows its parent
    // through it.
    if (back) w->setAutoFillBackground(true);
}

QFont makeFont(const Font& f) {
    QFont font(QString::fromLatin1(f.family));
    font.setPixelSize(fontPixels(f.points));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

void installFontSubstitutes() {
    // Liberation Sans has the metrics of Arial; MS Sans Serif is close to it in width. Comic Neue
    // is a free face in the spirit of Comic Sans; Liberation Serif stands in for Baskerville.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    QFont::insertSubstitutions("Comic Sans MS", {"Comic Neue", "Comic Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Baskerville Old Face", {"Liberation Serif", "Tinos", "DejaVu Serif"});
}

// ---------------------------------------------------------------------------------------------------------
// Building a screen from its table

namespace {

QWidget* create(const Control& c, QWidget* parent) {
    const QString text = c.text ? QString::fromUtf8(c.text) : QString();
    switch (c.kind) {
    case Kind::Label: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        l->setAlignment(c.align);
        l->setWordWrap(c.wrap);
        return l;
    }
    case Kind::TextBox: {
        auto* t = new TextBox(parent);
        t->setAlignment(c.align);
        t->setText(text);
        return t;
    }
    case Kind::InfoBox: {
        auto* t = new InfoBox(parent);
        t->setText(text);
        return t;
    }
    case Kind::Button: {
        auto* b = new PictureButton(parent);
        b->setText(text);
        if (c.picture) b->setPicture(QString::fromLatin1(c.picture));
        return b;
    }
    case Kind::Picture: {
        auto* p = new Picture(parent);
        if (c.picture) p->setPicture(QString::fromLatin1(c.picture));
        return p;
    }
    case Kind::PictureBox: {
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        f->setLineWidth(2);
        f->setProperty("hrInset", f->frameWidth()); // children are placed inside the border
        return f;
    }
    case Kind::Frame: {
        auto* f = new Frame(parent);
        f->setCaption(text);
        return f;
    }
    case Kind::Rect:
    case Kind::RoundRect: {
        auto* s = new Shape(c.kind == Kind::RoundRect, parent);
        s->setBorder(c.fore ? QColor::fromRgb(*c.fore) : QColor(Qt::black), c.borderWidth);
        if (c.filled) s->setFill(c.back ? QColor::fromRgb(*c.back) : QColor(Qt::white));
        return s;
    }
    }
    // Reached only for a value outside the kinds listed above.
    return nullptr;
}

} // namespace

Controls build(QWidget* screen, std::span<const Control> table) {
    // Installed before any widget is made; calls after the first do nothing.
    installAccessibility();
    Controls controls;
    for (const Control& c : table) {
        // The parent is found among the rows already built, so it must come before its children.
        // An unknown name gives null, which only the debug assertion catches.
        QWidget* parent = c.parent ? controls[QString::fromLatin1(c.parent)] : screen;
        Q_ASSERT_X(parent, "ui::build", c.name);
        QWidget* w = create(c, parent);
        w->setObjectName(QString::fromLatin1(c.name));
        if (c.font.family) w->setFont(makeFont(c.font));
        if (c.kind == Kind::Button) {
            // A button without colours of its own has the system's button colours, not its container's.
            const QPalette system = QApplication::palette();
            setColours(w, c.back.value_or(system.color(QPalette::Active, QPalette::Button).rgb()),
                       c.fore.value_or(system.color(QPalette::Active, QPalette::ButtonText).rgb()));
        } else if (c.kind != Kind::Rect && c.kind != Kind::RoundRect) {
            // Shapes get back and fore as their fill and border in create(), so they get no
            // palette colours.
            setColours(w, c.back, c.fore);
        }
        if (c.tip) w->setToolTip(QString::fromUtf8(c.tip));
        if (c.accessible) w->setAccessibleName(QString::fromUtf8(c.accessible));
        if (c.announce) makeAnnouncement(w);
        // Only buttons and text boxes take the focus; the keyboard passes over labels, pictures,
        // frames and shapes.
        if (c.kind != Kind::Button && c.kind != Kind::TextBox) w->setFocusPolicy(Qt::NoFocus);
        // A parent without hrInset gives 0. Under a PictureBox, a child set at 0,0 moves inward by
        // the frame's width and lands just inside the sunken border.
        const int inset = parent->property("hrInset").toInt();
        w->setGeometry(c.at.toPixels().translated(inset, inset));
        if (c.autoSize) {
            // Runs after setGeometry, so the label keeps its position and only its size follows
            // the text.
            if (auto* l = qobject_cast<QLabel*>(w)) l->adjustSize();
        }
        w->setVisible(c.visible);
        // A later row with the same name replaces the earlier one in the map.
        controls.add(w->objectName(), w);
    }
    // A caption may come before the control it names.
    for (const Control& c : table) {
        if (!c.captionOf) continue;
        auto* label = controls.get<QLabel>(QString::fromLatin1(c.name));
        Q_ASSERT_X(label && controls[QString::fromLatin1(c.captionOf)], "ui::build", c.name);
        // Links the label to the control it names; both must already be in the map, which is why
        // this runs after every row is built.
        label->setBuddy(controls[QString::fromLatin1(c.captionOf)]);
    }
    return controls;
}

} // namespace ui
