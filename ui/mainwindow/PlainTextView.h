// A QPlainTextEdit whose copies are plain text alone, whose pastes go
// straight into its document, and whose context menu the window can add to.
#pragma once

#include <QPlainTextEdit>

#include <functional>

class PlainTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    // Shows a new, empty document with the font and layout of the one it
    // replaces, which goes with everything it held, its undo history too.
    void StartNewDocument();

    // What hovering line `block` shows, below its note and above the
    // view's own tooltip (empty: nothing of its own).
    using LineToolTip = std::function<QString(int block)>;
    void SetLineToolTip(LineToolTip lineToolTip) { lineToolTip_ = std::move(lineToolTip); }

signals:
    // Qt's standard menu for `position` (in the viewport) is about to open.
    void contextMenuAboutToShow(QMenu *menu, QPoint position);

protected:
    // A line whose text carries a note of its own (a tooltip in its format)
    // shows that note when hovered, above the view's own tooltip.
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Qt would offer a copy as HTML and ODF as well, and render both from
    // the whole selection the first time anyone reads the clipboard: for a
    // list of a million lines that takes seconds and hundreds of megabytes.
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    LineToolTip lineToolTip_;
    // Deleting the whole of a long list block by block takes seconds (each
    // block removed, kept for undo, and the removed text announced to a
    // screen reader): the view shows a new document instead, as a run does.
    bool TakeAwayLongList(const QKeyEvent *event);
};
