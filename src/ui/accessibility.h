// What a screen reader finds on the program's own controls, beyond what Qt gives every widget:
// the picture buttons without a description that only repeats their name, the information boxes
// and the frames with their text, labels that announce themselves when they come up, and texts
// said to the pupil as things happen.
#pragma once

class QString;
class QWidget;

namespace ui {

// Installs the program's accessibility for its controls, once.
void installAccessibility();

// Marks a label as an announcement: a screen reader reads it out as soon as it is shown, as an
// alert would be. Its text says what happened.
void makeAnnouncement(QWidget* label);

// Tells a screen reader that an announcement label just came up with its text, which it says at
// once, cutting off what it was saying.
void announce(QWidget* label);

// Whether a text waits for what the screen reader is saying (polite) or cuts it off (assertive).
enum class Politeness { Polite, Assertive };

// Has a screen reader say a text now, about a control (its window hears it), without taking the
// focus from where it is.
void announce(QWidget* about, const QString& text, Politeness politeness);

// Sets the description of a control and has a screen reader say the new one, politely. A screen
// reader says a change of the focused control's description by itself where Qt tells it (from 6.8
// on); otherwise, and for a description that stays the same, it is announced.
void describeAloud(QWidget* control, const QString& description);

// Whether a description says nothing but the name again: the same words, whatever their case,
// punctuation and blanks.
bool onlyRepeats(const QString& description, const QString& name);

} // namespace ui
