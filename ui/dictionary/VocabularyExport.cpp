/*
 * Saves the vocabulary of a query to a file the user picks. Save checks first that both data sets
 * are there and that the query has something to list, and only then asks for a path, so nobody
 * chooses a file in vain. The list is built whole in memory before the file is opened. Failures
 * show a message and return false; cancelling returns false silently.
 */
#include "VocabularyExport.h"

#include "ChineseScripts.h"
#include "GlossLines.h"
#include "QueryGlosses.h"
#include "Utf8.h"

#include <algorithm>

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

VocabularyExport::FileChooser fileChooser;

QString AskForFile(QWidget *parent, const QString &suggested)
{
    if (fileChooser)
        return fileChooser(parent, suggested);
    return QFileDialog::getSaveFileName(
        parent, QStringLiteral("保存词汇表"), suggested, QStringLiteral("制表符分隔 (*.tsv *.txt);;CSV (*.csv)"));
}

// Where the list is offered to go: the documents folder, named after the
// start of the query.
QString SuggestedPath(const QString &query)
{
    QString start;
    // Keeps the first 8 letters or digits and drops the rest: "你好，世界！" gives 词汇表-你好世界.tsv. Halves
    // of surrogate pairs are not letters, so no half character gets into the name.
    for (const QChar unit : query) {
        if (start.size() >= 8)
            break;
        if (unit.isLetterOrNumber())
            start += unit;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(QStringLiteral("词汇表-%1.tsv").arg(start));
}

} // namespace

// An empty chooser brings the save dialog back.
void VocabularyExport::SetFileChooser(FileChooser chooser)
{
    fileChooser = std::move(chooser);
}

bool VocabularyExport::Save(QWidget *parent, const QString &query, QueryGlosses &glosses, bool zhuyin)
{
    const QString title = QStringLiteral("生成词汇表");
    const travennic::GlossData *dictionary = glosses.Glosses();
    // Not asked for without a dictionary, so the message below can tell which of the two is
    // absent.
    const travennic::ContextReadingData *context = dictionary ? glosses.Context() : nullptr;
    if (!dictionary || !context) {
        QMessageBox::warning(parent, title,
            QStringLiteral("无法生成词汇表：%1")
                .arg(dictionary ? QStringLiteral("没有读音数据文件 context-readings.dat") : glosses.Problem()));
        return false;
    }
    std::u32string text;
    travennic::AppendUtf32(text,
        std::u16string_view(reinterpret_cast<const char16_t *>(query.utf16()), static_cast<std::size_t>(query.size())));
    travennic::ContextOptions options;
    options.simplifier = ChineseScripts::Instance().Simplifier();
    const travennic::ToneStyle tones = zhuyin ? travennic::ToneStyle::Zhuyin : travennic::ToneStyle::Marks;
    // Whether there is anything to list is known before the dialog asks.
    if (!std::any_of(text.begin(), text.end(), [](char32_t c) { return c >= 0x3400; })) {
        // Reached by an empty query or one like "abc 123". The test is coarse: other scripts above
        // U+3400, such as Hangul, pass it too.
        QMessageBox::information(parent, title, QStringLiteral("查询中没有汉字的词：请先在查询框中输入课文或句子。"));
        return false;
    }
    const QString path = AskForFile(parent, SuggestedPath(query));
    if (path.isEmpty())
        return false;
    // The ending of the path decides, not the filter chosen in the dialog: ".CSV" counts as CSV,
    // and any other ending, or none, gives TSV.
    const travennic::GlossListFormat format = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)
        ? travennic::GlossListFormat::Csv
        : travennic::GlossListFormat::Tsv;
    const std::string list = travennic::VocabularyOf(*dictionary, *context, text, options, format, tones);
    // Written beside the file and put in its place once whole: a file that
    // was there stays as it was where writing fails.
    QSaveFile file(path);
    // The order matters: commit() comes last and puts the file in place only after a complete
    // write. Leaving before it discards what was written.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(list.data(), static_cast<qint64>(list.size())) != static_cast<qint64>(list.size())
        || !file.commit()) {
        QMessageBox::warning(parent, title, QStringLiteral("无法保存词汇表：\n%1").arg(file.errorString()));
        return false;
    }
    return true;
}
