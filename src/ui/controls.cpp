#include "controls.h"

#include "accessibility.h"
#include "pictures.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace ui {

void setColours(QWidget* w, std::optional<QRgb> back, std::optional<QRgb> fore) {
    QPalette pal = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (back) {
            const QColor c = QColor::fromRgb(*back);
            pal.setColor(group, QPalette::Window, c);
            pal.setColor(group, QPalette::Base, c);
            pal.setColor(group, QPalette::Button, c);
        }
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
// Pictures

void paintPicture(QPainter& p, const QRectF& target, const QString& name,
                  const QList<QPair<QByteArray, QByteArray>>& recolour) {
    if (name.isEmpty() || target.isEmpty()) return;
    const qreal dpr = p.device()->devicePixelRatioF();
    const QSize pixels = (target.size() * dpr).toSize();
    QString key = QStringLiteral("pic:%1:%2x%3").arg(name).arg(pixels.width()).arg(pixels.height());
    for (const auto& [from, to] : recolour)
        key += QLatin1Char(':') + QString::fromLatin1(to);
    QPixmap pm;
    if (!QPixmapCache::find(key, &pm)) {
        pm = QPixmap::fromImage(renderPicture(name, recolour, pixels));
        QPixmapCache::insert(key, pm);
    }
    pm.setDevicePixelRatio(dpr);
    p.drawPixmap(target.topLeft(), pm);
}

static QRectF fitted(const QRectF& box, QSizeF size) {
    size.scale(box.size(), Qt::KeepAspectRatio);
    return {box.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

Picture::Picture(QWidget* parent)
    : QWidget(parent) {}

void Picture::setPicture(const QString& name, QList<QPair<QByteArray, QByteArray>> recolour) {
    name_ = name;
    recolour_ = std::move(recolour);
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (name_.isEmpty()) return;
    paintPicture(p, fitted(rect(), pictureSize(name_)).toAlignedRect(), name_, recolour_);
}

// ---------------------------------------------------------------------------------------------------------
// Buttons

namespace {

// The ring lies just inside the bevel, over the picture's edge.
constexpr int FocusRingInset = 3;
constexpr int FocusRingWidth = 3;

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusRingColour(const QColor& back) {
    const QColor black(0, 0, 0), white(255, 255, 255);
    return contrastRatio(back, black) >= contrastRatio(back, white) ? black : white;
}

PictureButton::PictureButton(QWidget* parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));

    // A raised bevel; sunken while pressed.
    const bool down = isDown();
    const QColor light = down ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor dark = down ? QColor(255, 255, 255) : QColor(64, 64, 64);
    p.setPen(QPen(light, 2));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
    p.setPen(QPen(dark, 2));
    p.drawLine(r.bottomLeft() + QPoint(1, 0), r.bottomRight());
    p.drawLine(r.topRight() + QPoint(0, 1), r.bottomRight());

    QRectF inner = QRectF(r).adjusted(4, 4, -4, -4);
    if (down) inner.translate(1, 1);
    if (!text().isEmpty()) {
        p.setFont(font());
        p.setPen(palette().color(QPalette::ButtonText));
        const QFontMetricsF fm(font());
        const qreal h = fm.height();
        // The caption sits under the picture, or in the middle without one.
        const QRectF textRect =
            picture_.isEmpty() ? inner : QRectF(inner.left(), inner.bottom() - h, inner.width(), h);
        p.drawText(textRect, Qt::AlignCenter, text());
        inner.setBottom(textRect.top() - 2);
    }
    if (!picture_.isEmpty()) {
        QSizeF size = pictureSize(picture_);
        if (size.width() > inner.width() || size.height() > inner.height())
            size.scale(inner.size(), Qt::KeepAspectRatio);
        const QRectF target(inner.center() - QPointF(size.width() / 2, size.height() / 2), size);
        paintPicture(p, target.toAlignedRect(), picture_);
    }
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        const QColor ring = focusRingColour(palette().color(QPalette::Button));
        const QRect box = r.adjusted(FocusRingInset, FocusRingInset, -FocusRingInset, -FocusRingInset);
        const int w = FocusRingWidth;
        p.fillRect(QRect(box.left(), box.top(), box.width(), w), ring);
        p.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), ring);
        p.fillRect(QRect(box.left(), box.top(), w, box.height()), ring);
        p.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), ring);
    }
}

void PictureButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------------------
// Shapes, frames, text

Shape::Shape(bool rounded, QWidget* parent)
    : QWidget(parent)
    , rounded_(rounded) {
    // Shapes are only drawn: the pointer over them is over whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, rounded_);
    const qreal half = borderWidth_ / 2.0;
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half); // the border lies inside
    p.setPen(QPen(border_, borderWidth_));
    p.setBrush(fill_ ? QBrush(*fill_) : Qt::NoBrush);
    if (rounded_) {
        const qreal radius = std::min(box.width(), box.height()) / 6.0;
        p.drawRoundedRect(box, radius, radius);
    } else {
        p.drawRect(box);
    }
}

Frame::Frame(QWidget* parent)
    : QWidget(parent) {}

void Frame::setCaption(const QString& caption) {
    caption_ = caption;
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void Frame::setBackColour(QColor c) {
    setColours(this, c.rgb(), std::nullopt);
    update();
}

QColor Frame::backColour() const {
    return palette().color(QPalette::Window);
}

void Frame::paintEvent(QPaintEvent*) {
    if (caption_.isEmpty()) return;
    QPainter p(this);
    const QFontMetrics fm(font());
    const int top = fm.height() / 2;
    const QRect box = rect().adjusted(0, top, -1, -1);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(box);
    p.setPen(QColor(255, 255, 255));
    p.drawRect(box.translated(1, 1).adjusted(0, 0, -1, -1));
    const QRect textRect(8, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
    p.fillRect(textRect, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(textRect, Qt::AlignCenter, caption_);
}

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent) {
    setAcceptDrops(false);
    setMaxLength(MaxLength);
    useFastLayout();
}

void TextBox::useFastLayout() {
    QFont f = font();
    if (!f.kerning() && (f.styleStrategy() & QFont::PreferNoShaping)) return;
    f.setKerning(false);
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    setFont(f);
}

void TextBox::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) useFastLayout(); // a font given by the screen or inherited
}

void TextBox::insertWithoutHistory(const QString& text) {
    if (isReadOnly()) return;
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    replaceWithoutHistory(from, hasSelectedText() ? selectionEnd() : from, text);
}

void TextBox::type(const QString& text) {
    if (this->text().size() >= LongText) {
        insertWithoutHistory(text); // one layout of a long text, not two
        return;
    }
    insert(text);
    forgetHistory();
}

void TextBox::replaceWithoutHistory(int from, int to, const QString& text) {
    QString changed = this->text();
    // As a paste: what does not fit in the box's length is left out.
    const QString inserted = text.left(std::max(0, maxLength() - int(changed.size()) + (to - from)));
    if (inserted.isEmpty() && from == to) return; // nothing fits, nothing changes
    changed.replace(from, to - from, inserted);
    setText(changed); // the text's change is reported here, as for a paste
    setCursorPosition(from + int(inserted.size()));
}

bool TextBox::typeIntoLongText(QKeyEvent* e) {
    if (text().size() < LongText || isReadOnly() || echoMode() != Normal || validator() || completer() ||
        !inputMask().isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = e->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (e->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        if (hasSelectedText()) {
            replaceWithoutHistory(selectionStart(), selectionEnd(), {});
        } else if (const int cursor = cursorPosition(); cursor > 0) {
            // A character outside the BMP goes as a whole, as the line edit does it.
            const QString& current = text();
            const bool pair = cursor > 1 && current.at(cursor - 1).isLowSurrogate() &&
                              current.at(cursor - 2).isHighSurrogate();
            replaceWithoutHistory(cursor - (pair ? 2 : 1), cursor, {});
        }
    } else if ((modifiers & ~Qt::ShiftModifier) == Qt::NoModifier && !e->text().isEmpty()) {
        // Printable characters only, a lone half of a surrogate pair not among them.
        const QString typed = e->text();
        for (qsizetype i = 0; i < typed.size(); ++i) {
            char32_t c = typed.at(i).unicode();
            if (typed.at(i).isHighSurrogate() && i + 1 < typed.size() && typed.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(typed.at(i), typed.at(i + 1));
                ++i;
            }
            if (!QChar::isPrint(c)) return false;
        }
        insertWithoutHistory(typed);
    } else {
        return false;
    }
    e->accept();
    return true;
}

void TextBox::forgetHistory() {
    if (!isUndoAvailable() && !isRedoAvailable()) return;
    // A new text, the same as the old, is the line edit's one way to forget: it reports no change.
    const int cursor = cursorPosition();
    const int start = selectionStart(), length = int(selectedText().size());
    const bool cursorAtStart = start >= 0 && cursor == start;
    setText(text());
    if (start < 0)
        setCursorPosition(cursor);
    else if (cursorAtStart)
        setSelection(start + length, -length); // the cursor stays where the selection began
    else
        setSelection(start, length);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
        insertWithoutHistory(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    if (typeIntoLongText(e)) return;
    QLineEdit::keyPressEvent(e);
    forgetHistory();
}

void TextBox::inputMethodEvent(QInputMethodEvent* e) {
    if (isReadOnly() || (e->commitString().isEmpty() && e->replacementLength() == 0)) {
        QLineEdit::inputMethodEvent(e);
        forgetHistory();
        return;
    }
    // What the input method replaces is relative to the cursor; its commit goes in as a paste, and
    // the rest of the event, the text still being composed, as the line edit takes it.
    const int size = int(text().size());
    const int from = std::clamp(cursorPosition() + e->replacementStart(), 0, size);
    const int length = std::clamp(e->replacementLength(), 0, size - from);
    if (length > 0) setSelection(from, length);
    insertWithoutHistory(e->commitString());
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    QLineEdit::inputMethodEvent(&rest);
    forgetHistory();
    e->accept();
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        insertWithoutHistory(QGuiApplication::clipboard()->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TextBox::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The line edit's own paste records every character: an action of ours, with the same text and
    // state, takes its place. It is known by its text, which Qt gives in its own translation.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* theirs : menu->actions()) {
        if (theirs->objectName() != QLatin1String("edit-paste") &&
            theirs->text().section(QLatin1Char('\t'), 0, 0) != pasteText)
            continue;
        auto* ours = new QAction(theirs->icon(), theirs->text(), menu);
        ours->setObjectName(QStringLiteral("edit-paste"));
        ours->setEnabled(theirs->isEnabled());
        connect(ours, &QAction::triggered, this,
                [this] { insertWithoutHistory(QGuiApplication::clipboard()->text()); });
        menu->insertAction(theirs, ours);
        menu->removeAction(theirs);
        break;
    }
    // Cut and delete are recorded too: each action forgets, after doing its work.
    for (QAction* action : menu->actions())
        connect(action, &QAction::triggered, this, &TextBox::forgetHistory);
    menu->popup(e->globalPos());
}

void TextBox::hideEvent(QHideEvent* e) {
    QLineEdit::hideEvent(e);
    // The line edit keeps its text laid out, some 40 bytes a character, as long as it lives: a full
    // box left on each of two dozen hidden drill screens would hold 30 MB. Out of sight it shows
    // nothing, so it lays out nothing; the text itself stays as it is.
    if (!e->spontaneous() && !hiddenText_ && echoMode() == Normal && !text().isEmpty()) {
        hiddenText_ = true;
        setEchoMode(NoEcho);
    }
}

void TextBox::showEvent(QShowEvent* e) {
    if (hiddenText_) {
        hiddenText_ = false;
        setEchoMode(Normal);
    }
    QLineEdit::showEvent(e);
}

InfoBox::InfoBox(QWidget* parent)
    : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void InfoBox::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
    // A screen reader reads the box by its text: it is told when that changes.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void InfoBox::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    // Windows' own style draws the sunken panel as a text field, white inside: the box's colour
    // goes back over it (white goal text on white was unreadable).
    if (autoFillBackground()) p.fillRect(contentsRect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Text));
    const QStringList lines = text_.split(QStringLiteral("\r\n"));
    const QRect box = contentsRect().adjusted(1, 1, -1, -1);
    const QFontMetrics fm(font());
    // Each line centred; a text taller than the box closes up its lines rather than lose the last.
    const int step =
        std::min(fm.lineSpacing(), std::max(1, (box.height() - fm.descent()) / int(lines.size())));
    int top = box.top(); // a text box's text starts at its top, one line as many
    for (const QString& line : lines) {
        p.drawText(QRect(box.left(), top, box.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, line);
        top += step;
    }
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
    return nullptr;
}

} // namespace

Controls build(QWidget* screen, std::span<const Control> table) {
    installAccessibility();
    Controls controls;
    for (const Control& c : table) {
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
            setColours(w, c.back, c.fore);
        }
        if (c.tip) w->setToolTip(QString::fromUtf8(c.tip));
        if (c.accessible) w->setAccessibleName(QString::fromUtf8(c.accessible));
        if (c.announce) makeAnnouncement(w);
        if (c.kind != Kind::Button && c.kind != Kind::TextBox) w->setFocusPolicy(Qt::NoFocus);
        const int inset = parent->property("hrInset").toInt();
        w->setGeometry(c.at.toPixels().translated(inset, inset));
        if (c.autoSize) {
            if (auto* l = qobject_cast<QLabel*>(w)) l->adjustSize();
        }
        w->setVisible(c.visible);
        controls.add(w->objectName(), w);
    }
    // A caption may come before the control it names.
    for (const Control& c : table) {
        if (!c.captionOf) continue;
        auto* label = controls.get<QLabel>(QString::fromLatin1(c.name));
        Q_ASSERT_X(label && controls[QString::fromLatin1(c.captionOf)], "ui::build", c.name);
        label->setBuddy(controls[QString::fromLatin1(c.captionOf)]);
    }
    return controls;
}

} // namespace ui
