// The small set of controls every screen is built from, and the table form a screen's layout
// takes. A screen lists its controls as rows of Control; build() makes the widgets.
#pragma once

#include "twips.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <span>

namespace ui {

enum class Kind {
    Label,      // text; transparent unless it has a background colour
    TextBox,    // one-line text box
    InfoBox,    // several lines, each centred, read-only
    Button,     // graphical button: back colour, picture, caption under it
    Picture,    // a picture stretched to its box
    PictureBox, // a container with a sunken border
    Frame,      // a container; with text, an etched frame headed by the text
    Rect,       // rectangle shape
    RoundRect,  // rounded rectangle shape
};

struct Font {
    const char* family = nullptr;
    double points = 0;
    bool bold = false;
    bool italic = false;
};

struct Control {
    Kind kind = Kind::Label;
    const char* name = "";
    Tw at = {};                   // twips, relative to the parent
    const char* parent = nullptr; // a container's name; none for the screen itself
    const char* text = nullptr;
    Font font = {};
    std::optional<QRgb> back = {};    // background, or a shape's fill
    std::optional<QRgb> fore = {};    // text colour, or a shape's border colour
    const char* picture = nullptr;    // resource name, e.g. "stop"
    const char* tip = nullptr;        // tooltip
    const char* accessible = nullptr; // what a screen reader calls a control without a caption
    const char* captionOf = nullptr;  // labels: the control this label names for a screen reader
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool visible = true;
    bool wrap = false;     // labels: word wrap
    bool autoSize = false; // labels: sized to fit the text
    int borderWidth = 1;   // shapes
    bool filled = true;    // shapes: opaque fill (back, or the default white)
    bool announce = false; // labels: read out by a screen reader as soon as they are shown
};

// Colours that stay the same whether a widget is enabled, disabled or in an inactive window: a
// disabled screen is only unresponsive, never greyed.
void setColours(QWidget* w, std::optional<QRgb> back, std::optional<QRgb> fore);
QFont makeFont(const Font& f);

// Maps the fonts the designs ask for to close free fonts where the system lacks them.
void installFontSubstitutes();

class Controls {
public:
    QWidget* operator[](const QString& name) const { return byName_.value(name); }
    template <class T> T* get(const QString& name) const { return qobject_cast<T*>(byName_.value(name)); }
    void add(const QString& name, QWidget* w) { byName_.insert(name, w); }

private:
    QHash<QString, QWidget*> byName_;
};

// Creates the table's widgets in order (later rows lie on top of earlier ones) on the screen.
Controls build(QWidget* screen, std::span<const Control> table);

// Shows one of the program's pictures sharply at any scale. Pencils and other recoloured pictures
// pass colour replacements (in the picture's SVG).
class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr);
    void setPicture(const QString& name, QList<QPair<QByteArray, QByteArray>> recolour = {});

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString name_;
    QList<QPair<QByteArray, QByteArray>> recolour_;
};

// Paints a named picture into a rectangle, caching renderings per size and scale.
void paintPicture(QPainter& p, const QRectF& target, const QString& name,
                  const QList<QPair<QByteArray, QByteArray>>& recolour = {});

// The colour of a button's focus ring: black or white, whichever stands out more from the button's
// back colour; and the contrast ratio of two colours (1 to 21) by their relative luminance.
QColor focusRingColour(const QColor& back);
double contrastRatio(const QColor& a, const QColor& b);

// A graphical button. Once the pupil has moved the focus with the keyboard in its window, the
// focused button wears a ring of focusRingColour() just inside its bevel.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    void setPicture(const QString& name) {
        picture_ = name;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override; // Enter clicks too, as Space does

private:
    QString picture_;
};

class Shape : public QWidget {
    Q_OBJECT
public:
    Shape(bool rounded, QWidget* parent = nullptr);
    void setBorder(QColor c, int width) {
        border_ = c;
        borderWidth_ = width;
        update();
    }
    void setFill(std::optional<QColor> c) {
        fill_ = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool rounded_;
    QColor border_ = Qt::black;
    int borderWidth_ = 1;
    std::optional<QColor> fill_;
};

// A container; with a caption it draws an etched frame headed by the caption.
class Frame : public QWidget {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setBackColour(QColor c);
    QColor backColour() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

// A one-line text box that keeps no undo history and holds at most MaxLength characters. A line
// edit records every character typed, pasted, composed or removed, about 20 bytes each, for as long
// as it lives and is not given a new text: a pupil's 1 MB paste would cost 20 MB for good. Pastes,
// from the keys, the context menu or the middle button, and the text an input method commits go in
// as a new text, which records nothing; after a key or any other edit the history is dropped.
// Nothing can be dropped on it.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    // The most a box holds, as the edit controls of the old desktops did; what does not fit is left
    // out, however it comes in.
    static constexpr int MaxLength = 32767;

    explicit TextBox(QWidget* parent = nullptr);
    // Puts the text in place of the selection, or at the cursor, as a paste does.
    void insertWithoutHistory(const QString& text);
    // Puts the text in as typed keys do (QLineEdit::insert, which records it), recording nothing.
    void type(const QString& text);
    // From this length on, a typed character or Backspace is applied here rather than by the line
    // edit: it lays out its whole text once for the edit and once more to forget it, some 3 ms each
    // for a full box, and a shorter text is laid out in no time.
    static constexpr int LongText = 512;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // Lays out its text without kerning or the font's other shaping, which Latin text and digits
    // do not need: a full box is laid out in a third of the time.
    void useFastLayout();
    // Puts the text in place of the characters from..to, as one new text, and the cursor after it.
    void replaceWithoutHistory(int from, int to, const QString& text);
    // Types a key's text or Backspace into a long text, with one layout and nothing recorded; false
    // for any other key, which the line edit then takes.
    bool typeIntoLongText(QKeyEvent* e);
    // Drops whatever the line edit recorded, keeping the text, the cursor and the selection.
    void forgetHistory();

    bool hiddenText_ = false; // its layout given back while the box is out of sight
};

// A read-only text box of several lines, each centred. Lines are separated by CR LF.
class InfoBox : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit InfoBox(QWidget* parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
};

} // namespace ui
