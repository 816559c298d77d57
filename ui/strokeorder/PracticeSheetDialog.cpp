/*
 * Lets the user choose a practice sheet's layout and file, then gathers its contents, has it
 * written and opens it. MakeSheet runs the whole course and returns early when there is nothing to
 * practise or the user cancels. The data files for readings and strokes are opened only after both
 * choices are made, and the sheet is still made where either is missing. The layout is kept in the
 * settings and fills the dialog the next time.
 */
#include "PracticeSheetDialog.h"

#include "ChineseScripts.h"
#include "PracticeSheet.h"
#include "ReadingsInContext.h"
#include "Settings.h"
#include "StrokeOrderWindow.h"
#include "Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QUrl>

namespace {

using SheetOptions = travennic::PracticeSheetOptions;

// One chooser for all dialogs. While it is empty, AskForFile shows Qt's own save dialog.
PracticeSheetDialog::FileChooser fileChooser;

// An empty result means the user cancelled, and MakeSheet then stops.
QString AskForFile(QWidget *parent, const QString &suggested)
{
    if (fileChooser)
        return fileChooser(parent, suggested);
    return QFileDialog::getSaveFileName(
        parent, QStringLiteral("保存字帖"), suggested, QStringLiteral("PDF 文件 (*.pdf)"));
}

// Returns the first file that opens. A missing file passes the search on to the next path, but one
// that is there and fails ends it with no data, so a later copy does not silently take its place.
template<typename Data, typename Error> std::optional<Data> OpenFirst(const QStringList &paths)
{
    for (const QString &path : paths) {
        Error error;
        auto data = Data::Open(path.toStdString(), error);
        if (data || !error.missing)
            return data;
    }
    return std::nullopt;
}

// Where the sheet is offered to go: the documents folder, named after the
// start of the text.
QString SuggestedPath(const std::vector<travennic::SheetCharacter> &characters)
{
    QString name = QStringLiteral("字帖-");
    // Takes eight characters at most: 你好 is offered as 字帖-你好.pdf, and a sheet of twenty characters
    // is named after the first eight.
    for (std::size_t i = 0; i < characters.size() && i < 8; ++i)
        name += QString::fromUcs4(&characters[i].character, 1);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

} // namespace

PracticeSheetDialog::PracticeSheetDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PracticeSheetDialog"));
    setWindowTitle(QStringLiteral("生成字帖"));
    GridBox = new QComboBox(this);
    // Each item carries its enum value as data. Options and the lookup of the last choice go by
    // that value, so the items can be reordered freely.
    GridBox->addItem(QStringLiteral("田字格"), int(SheetOptions::Grid::Tian));
    GridBox->addItem(QStringLiteral("米字格"), int(SheetOptions::Grid::Mi));
    GridBox->addItem(QStringLiteral("方格"), int(SheetOptions::Grid::Fang));
    TraceBox = new QSpinBox(this);
    // From no traced copy up to a full row of them.
    TraceBox->setRange(0, SheetOptions::CellsInRow);
    TraceBox->setValue(SheetOptions().trace);
    TraceBox->setSuffix(QStringLiteral(" 个"));
    PinyinBox = new QCheckBox(QStringLiteral("标注拼音"), this);
    PinyinBox->setChecked(true);
    PaperBox = new QComboBox(this);
    PaperBox->addItem(QStringLiteral("A4"), int(SheetOptions::Paper::A4));
    PaperBox->addItem(QStringLiteral("Letter"), int(SheetOptions::Paper::Letter));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("保存…"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The layout chosen last time.
    const SheetOptions last = Settings::SheetOptions();
    // Replaces the starting values set above with the saved ones.
    GridBox->setCurrentIndex(GridBox->findData(int(last.grid)));
    TraceBox->setValue(last.trace);
    PinyinBox->setChecked(last.pinyin);
    PaperBox->setCurrentIndex(PaperBox->findData(int(last.paper)));

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("格子(&G)："), GridBox);
    form->addRow(QStringLiteral("描红字(&T)："), TraceBox);
    form->addRow(QString(), PinyinBox);
    form->addRow(QStringLiteral("纸张(&P)："), PaperBox);
    form->addRow(buttons);
}

travennic::PracticeSheetOptions PracticeSheetDialog::Options() const
{
    // Fields without a control here, such as toneColours, keep the values of a fresh
    // PracticeSheetOptions.
    travennic::PracticeSheetOptions options;
    options.grid = static_cast<SheetOptions::Grid>(GridBox->currentData().toInt());
    options.trace = TraceBox->value();
    options.pinyin = PinyinBox->isChecked();
    options.paper = static_cast<SheetOptions::Paper>(PaperBox->currentData().toInt());
    return options;
}

void PracticeSheetDialog::SetFileChooser(FileChooser chooser)
{
    fileChooser = std::move(chooser);
}

namespace {

// Each character's reading where it stands in `characters`, where the data
// file is there; none else (the sheet then takes the rows' readings).
std::vector<std::string> ReadingsWhereTheyStand(std::u32string_view characters)
{
    const auto context
        = OpenFirst<travennic::ContextReadingData, travennic::ContextDataError>(ReadingsInContext::DataFiles());
    if (!context)
        return {};
    travennic::ContextOptions contextOptions;
    contextOptions.simplifier = ChineseScripts::Instance().Simplifier();
    const std::vector<std::string_view> syllables = travennic::SyllablesInContext(*context, characters, contextOptions);
    // Copied: the syllables live in the data file, which closes here.
    return { syllables.begin(), syllables.end() };
}

} // namespace

void PracticeSheetDialog::MakeSheet(QWidget *parent, const QString &text)
{
    // In UTF-32 each character is one element, while a rare one beyond U+FFFF takes two units in
    // the QString.
    std::u32string characters;
    travennic::AppendUtf32(characters,
        std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())));
    // Whether there is anything to practise, from the table alone: the
    // dialog comes at once, and the text is read in context (a moment for a
    // long one) only once it is accepted.
    const std::vector<travennic::SheetCharacter> found = travennic::SheetCharacters(characters);
    if (found.empty()) {
        QMessageBox::information(
            parent, QStringLiteral("生成字帖"), QStringLiteral("没有可以练习的汉字：请先在查询框中输入要练习的字。"));
        return;
    }

    PracticeSheetDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Saved before the file is chosen, so the layout is remembered even if the user cancels there.
    Settings::SetSheetOptions(dialog.Options());
    const QString path = AskForFile(parent, SuggestedPath(found));
    if (path.isEmpty())
        return;
    const std::vector<std::string> readings = ReadingsWhereTheyStand(characters);
    // These views point into readings, which must stay alive and unchanged until the sheet's
    // characters have been made.
    const std::vector<std::string_view> inContext(readings.begin(), readings.end());
    // A second pass, now with the readings in context. The first result served to check for
    // characters and to suggest a name.
    const std::vector<travennic::SheetCharacter> sheet = travennic::SheetCharacters(characters, inContext);
    // Without stroke data SheetEntries is given null. An entry that has no strokes is drawn
    // without a sequence, its copies to trace taken from the Kai font.
    const auto strokes
        = OpenFirst<travennic::StrokeOrderData, travennic::StrokeOrderError>(StrokeOrderWindow::DataFiles());
    std::string error;
    if (!travennic::WritePracticeSheet(path.toStdString(),
            travennic::SheetEntries(sheet, strokes ? &*strokes : nullptr), dialog.Options(), error)) {
        QMessageBox::warning(parent, QStringLiteral("生成字帖"),
            QStringLiteral("无法保存字帖：\n%1").arg(QString::fromStdString(error)));
        return;
    }
    // Reached only once the file is complete. fromLocalFile is needed because a bare Windows path
    // would have its drive letter read as a URL scheme.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
