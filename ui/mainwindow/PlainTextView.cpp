#include "PlainTextView.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QToolTip>

namespace {

// A list of this many lines or more is taken away whole.
constexpr int kTakenAwayFrom = 10000;

// A selection of more than this share of the document is copied from the
// document's raw text: the cursor takes about ten times as long a unit.
constexpr int kRawTextShare = 10;

} // namespace

void PlainTextView::StartNewDocument()
{
    // Clearing a document keeps the storage of its undo history as large as
    // the user's largest edit made it (16 MB to delete a million lines),
    // for as long as the document lives; deleting it gives back all it held.
    // The view deletes its own document when given another.
    const QTextOption layout = document()->defaultTextOption();
    setDocument(nullptr);
    document()->setDefaultFont(font());
    document()->setDefaultTextOption(layout);
}

void PlainTextView::keyPressEvent(QKeyEvent *event)
{
    if (TakeAwayLongList(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// A whole list that long goes in one step, which Ctrl+Z does not take back
// (a run of the query brings it back); a shorter one, or part of one, is
// deleted as Qt deletes text.
bool PlainTextView::TakeAwayLongList(const QKeyEvent *event)
{
    const bool deletes = event->matches(QKeySequence::Delete)
        || (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier);
    const QTextCursor cursor = textCursor();
    if (!deletes || isReadOnly() || document()->blockCount() < kTakenAwayFrom || cursor.selectionStart() > 0
        || cursor.selectionEnd() < document()->characterCount() - 1)
        return false;
    StartNewDocument();
    return true;
}

QMimeData *PlainTextView::createMimeDataFromSelection() const
{
    // The selected text as the document holds it, made plain as Qt's own
    // plain-text copy makes it. Going through a document fragment, as Qt
    // does, first copies the selection into a document of its own: half a
    // second for a list of a hundred thousand lines, on every Ctrl+A (the
    // selection goes to X's primary selection) and again on Ctrl+C. The
    // cursor's selectedText() still takes the document fragment by fragment
    // through their formats, 0.4 s for a million lines each time; the
    // document's raw text, one unit for each position, cut to the
    // selection, takes a tenth of that. But that copies the whole document:
    // a short selection (each Shift+arrow sets the primary selection anew)
    // is taken by the cursor.
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QString text;
    if (end - start < document()->characterCount() / kRawTextShare) {
        text = cursor.selectedText();
    } else {
        text = document()->toRawText();
        text.truncate(end);
        text.remove(0, start);
    }
    for (QChar &unit : text) {
        switch (unit.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // where a frame begins
        case 0xFDD1: // where a frame ends
            unit = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            unit = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    auto *copy = new QMimeData;
    copy->setText(text);
    return copy;
}

void PlainTextView::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || source == nullptr || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Qt makes a pasted text into a document fragment first and then copies
    // that into the view: every line is made twice, and pasting a copied
    // list of a hundred thousand lines back kept the window from answering
    // for well over a second. The text goes in as the fragment would put
    // it: in the cursor's format, as one step to undo.
    insertPlainText(source->text());
    ensureCursorVisible();
}

bool PlainTextView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QPlainTextEdit::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    QTextCursor line = cursorForPosition(viewport()->mapFrom(this, help->pos()));
    QStringList shown;
    // The note covers the end of its line, whichever part is hovered; it
    // says most about the line, and comes first.
    QTextCursor end = line;
    end.movePosition(QTextCursor::EndOfBlock);
    shown << end.charFormat().toolTip();
    // Only a line the pointer is on, not the nearest one below the last.
    if (lineToolTip_
        && blockBoundingGeometry(line.block())
               .translated(contentOffset())
               .contains(viewport()->mapFrom(this, help->pos())))
        shown << lineToolTip_(line.blockNumber());
    shown.removeAll(QString());
    if (shown.isEmpty())
        return QPlainTextEdit::event(event);
    shown << toolTip();
    shown.removeAll(QString());
    QToolTip::showText(help->globalPos(), shown.join(QStringLiteral("\n")), this);
    return true;
}

void PlainTextView::contextMenuEvent(QContextMenuEvent *event)
{
    // As Qt's own handler does, with the window's additions.
    QMenu *menu = createStandardContextMenu(event->pos());
    if (!menu)
        return;
    emit contextMenuAboutToShow(menu, event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
