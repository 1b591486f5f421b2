#include "textbox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace ui {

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

bool TextBox::editLongText(QKeyEvent* e) {
    if (text().size() < LongText || isReadOnly() || echoMode() != Normal || validator() || completer() ||
        !inputMask().isEmpty() || cursorMoveStyle() != Qt::LogicalMoveStyle)
        return false;
    const Qt::KeyboardModifiers modifiers = e->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // What a removing key takes away is first marked with the line edit's own cursor moves, which
    // lay nothing out. Where Qt's versions of the line edit differ (a word key over a selection or
    // with no word to take, cut with nothing selected) the key is left to the line edit.
    if (e->matches(QKeySequence::Cut)) {
        if (!hasSelectedText()) return false;
        copy();
        removeSelection();
    } else if (e->matches(QKeySequence::Delete)) {
        if (!hasSelectedText()) cursorForward(true, 1); // one character, a surrogate pair as one
        removeSelection();
    } else if (e->matches(QKeySequence::DeleteStartOfWord) || e->matches(QKeySequence::DeleteEndOfWord)) {
        if (hasSelectedText()) return false;
        if (e->matches(QKeySequence::DeleteStartOfWord))
            cursorWordBackward(true);
        else
            cursorWordForward(true);
        if (!hasSelectedText()) return false;
        removeSelection();
    } else if (e->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        if (hasSelectedText()) {
            removeSelection();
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

void TextBox::removeSelection() {
    if (hasSelectedText()) replaceWithoutHistory(selectionStart(), selectionEnd(), {});
}

QInputMethodEvent TextBox::capped(const QInputMethodEvent& e, int room) const {
    QString preedit = e.preeditString();
    QList<QInputMethodEvent::Attribute> attributes = e.attributes();
    if (preedit.size() > room) {
        int keep = std::max(0, room);
        if (keep > 0 && preedit.at(keep - 1).isHighSurrogate()) --keep; // no half of a pair
        preedit.truncate(keep);
        // What marks parts of the composed text keeps to the part that is left.
        QList<QInputMethodEvent::Attribute> kept;
        for (QInputMethodEvent::Attribute a : std::as_const(attributes)) {
            if (a.type == QInputMethodEvent::Cursor) {
                a.start = std::min(a.start, keep);
            } else if (a.type != QInputMethodEvent::Selection) {
                if (a.start >= keep) continue;
                a.length = std::min(a.length, keep - a.start);
            }
            kept.append(a);
        }
        attributes = kept;
    }
    return QInputMethodEvent(preedit, attributes);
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
    if (editLongText(e)) return;
    QLineEdit::keyPressEvent(e);
    forgetHistory();
}

void TextBox::inputMethodEvent(QInputMethodEvent* e) {
    // The text still being composed is shown in the box and laid out with it, and takes the place
    // of the selection: it gets no more room than typed text would.
    if (isReadOnly() || (e->commitString().isEmpty() && e->replacementLength() == 0)) {
        // The line edit would record the selection it removes, and forgetting that would take the
        // composed text out of the box again.
        if (!isReadOnly() && !e->preeditString().isEmpty()) removeSelection();
        QInputMethodEvent composing = capped(*e, maxLength() - int(text().size()));
        QLineEdit::inputMethodEvent(&composing);
        forgetHistory();
        e->setAccepted(composing.isAccepted());
        return;
    }
    // What the input method replaces is relative to the cursor; its commit goes in as a paste, and
    // the rest of the event, the text still being composed, as the line edit takes it.
    const int size = int(text().size());
    const int from = std::clamp(cursorPosition() + e->replacementStart(), 0, size);
    const int length = std::clamp(e->replacementLength(), 0, size - from);
    if (length > 0) setSelection(from, length);
    insertWithoutHistory(e->commitString());
    QInputMethodEvent rest = capped(*e, maxLength() - int(text().size()));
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

} // namespace ui
