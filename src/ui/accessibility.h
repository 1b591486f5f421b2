// What a screen reader finds on the program's own controls, beyond what Qt gives every widget:
// the picture buttons without a description that only repeats their name, the information boxes
// and the frames with their text, and labels that announce themselves when they come up.
#pragma once

class QWidget;

namespace ui {

// Installs the program's accessibility for its controls, once.
void installAccessibility();

// Marks a label as an announcement: a screen reader reads it out as soon as it is shown, as an
// alert would be. Its text says what happened.
void makeAnnouncement(QWidget* label);

// Tells a screen reader that an announcement label just came up with its text.
void announce(QWidget* label);

} // namespace ui
