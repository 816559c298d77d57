// A QPlainTextEdit whose copies are plain text alone, and whose pastes go
// straight into its document.
#pragma once

#include <QPlainTextEdit>

class PlainTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Qt would offer a copy as HTML and ODF as well, and render both from
    // the whole selection the first time anyone reads the clipboard: for a
    // list of a million lines that takes seconds and hundreds of megabytes.
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
};
