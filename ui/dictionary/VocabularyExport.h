// 生成词汇表: the query's vocabulary, as the query tool's --vocabulary writes
// it, saved as TSV (for flashcard programs' import) or CSV through the save
// dialog, written whole or not at all.
#pragma once

#include <QString>

#include <functional>

class QWidget;
class QueryGlosses;

namespace VocabularyExport {

// Asks where to save (the dialog's own, unless a test gives another):
// the path, empty when the user cancels.
using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
void SetFileChooser(FileChooser chooser);

// Saves the vocabulary of `query`, with readings in zhuyin where `zhuyin`;
// a message says why where it cannot. True once the file is written.
bool Save(QWidget *parent, const QString &query, QueryGlosses &glosses, bool zhuyin);

} // namespace VocabularyExport
