// The small set of controls every screen is built from, and the table form a screen's layout
// takes. A screen lists its controls as rows of Control; build() makes the widgets.
#pragma once

#include "infobox.h"
#include "picturewidgets.h"
#include "shapes.h"
#include "textbox.h"
#include "twips.h"

#include <QHash>
#include <QLabel>
#include <QString>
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

} // namespace ui
