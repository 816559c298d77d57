// A QPlainTextEdit whose copies are plain text alone, whose pastes go
// straight into its document, and whose context menu the window can add to.
#pragma once

#include <QPlainTextEdit>

class PlainTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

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
};
