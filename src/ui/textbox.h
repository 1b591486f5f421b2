// The answer box: a one-line text box built for a pupil's typing, pasting and composing.
#pragma once

#include <QInputMethodEvent>
#include <QLineEdit>

namespace ui {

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
    // From this length on, a typed character and the keys that remove text (Backspace, Delete, a
    // word back or forward, cut) are applied here rather than by the line edit: it lays out its
    // whole text once for the edit and once more to forget it, some 3 ms each for a full box, and a
    // shorter text is laid out in no time.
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
    // Applies a key that types or removes text to a long text, with one layout and nothing
    // recorded; false for any other key, which the line edit then takes.
    bool editLongText(QKeyEvent* e);
    // Removes the selection as the line edit's delete does, as one new text.
    void removeSelection();
    // The text an input method is still composing, cut to what the box has room for.
    QInputMethodEvent capped(const QInputMethodEvent& e, int room) const;
    // Drops whatever the line edit recorded, keeping the text, the cursor and the selection.
    void forgetHistory();

    bool hiddenText_ = false; // its layout given back while the box is out of sight
};

} // namespace ui
