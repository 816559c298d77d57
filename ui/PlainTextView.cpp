/*
 * Copies the selection as plain text, its lines separated by newlines; the caller owns the result.
 */
#include "PlainTextView.h"

#include <QMimeData>
#include <QTextDocumentFragment>

QMimeData *PlainTextView::createMimeDataFromSelection() const
{
    auto *copy = new QMimeData;
    copy->setText(textCursor().selection().toPlainText());
    return copy;
}
