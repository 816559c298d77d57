// 生成字帖: the small dialog that asks how a practice sheet is laid out
// (grid, copies to trace, pinyin, paper), then where to save it; the sheet
// is written and opened in the desktop's PDF viewer.
#pragma once

#include "SheetCharacters.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QSpinBox;

class PracticeSheetDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PracticeSheetDialog(QWidget *parent = nullptr);

    travennic::PracticeSheetOptions Options() const;

    // Asks, writes and opens the sheet of `text`, or says why it cannot.
    static void MakeSheet(QWidget *parent, const QString &text);

    // How the file's path is asked for: a save dialog, unless a test
    // answers instead. Given the suggested path; empty for none.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    static void SetFileChooser(FileChooser chooser);

    QComboBox *GridBox;
    QSpinBox *TraceBox;
    QCheckBox *PinyinBox;
    QComboBox *PaperBox;
};
