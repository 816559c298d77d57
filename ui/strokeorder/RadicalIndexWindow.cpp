/*
 * Builds a two-tree dialog and keeps its right-hand tree in step with a chosen radical and a field
 * of components. The constructor wires the signals, then fills the radical tree once; the
 * character tree is thrown away and rebuilt on each change of either input. Both inputs meet in
 * ShowCharacters, which reads radical_ and the field's text, gathers row numbers of the built-in
 * table and groups them under stroke headings. Headings carry no role data, which is how the
 * handlers tell them from real entries.
 */
#include "RadicalIndexWindow.h"

#include "CharacterLookup.h"
#include "CharacterTable.h"
#include "Radicals.h"
#include "RowFields.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <map>

namespace {

// The length is passed because a view need not end in a null. The QString holds its own copy, so
// it may outlive the view.
QString Text(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The model is set here, before the constructor connects to selectionModel(): a view has no
// selection model until it has a model, and a later setModel would replace it and leave that
// connection behind.
QTreeView *NewTree(QWidget *parent, QStandardItemModel *model, const QString &name)
{
    auto *tree = new QTreeView(parent);
    tree->setModel(model);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setHeaderHidden(true);
    tree->setAccessibleName(name);
    tree->setRootIsDecorated(true);
    tree->setUniformRowHeights(true);
    return tree;
}

} // namespace

RadicalIndexWindow::RadicalIndexWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RadicalIndexWindow"));
    setWindowTitle(QStringLiteral("部首检字"));
    RadicalModel = new QStandardItemModel(this);
    CharacterModel = new QStandardItemModel(this);
    Radicals = NewTree(this, RadicalModel, QStringLiteral("部首"));
    Radicals->setAccessibleDescription(QStringLiteral("按笔画排列的部首；选一个部首，右边列出它的字"));
    Characters = NewTree(this, CharacterModel, QStringLiteral("汉字"));
    Characters->setAccessibleDescription(QStringLiteral("按部首外笔画排列的字；回车或双击把字放进查询框"));
    ComponentsBox = new QLineEdit(this);
    ComponentsBox->setPlaceholderText(QStringLiteral("部件，如 木 目"));
    ComponentsBox->setAccessibleName(QStringLiteral("部件"));
    ComponentsBox->setToolTip(QStringLiteral("只列出含有这里每一个部件的字"));
    CountLabel = new QLabel(this);
    auto *componentsLabel = new QLabel(QStringLiteral("部件(&C)："), this);
    componentsLabel->setBuddy(ComponentsBox);

    // Moving through the radicals with the arrow keys is enough to list their characters. A stroke
    // heading has no RadicalRole, so its data reads as 0 and the list stays as it was.
    connect(Radicals->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &index) {
        if (index.data(RadicalRole).toInt() > 0)
            ShowRadical(index.data(RadicalRole).toInt());
    });
    // Enter or a double click on a radical moves on to its characters, which currentChanged has
    // already listed.
    connect(Radicals, &QTreeView::activated, this, [this](const QModelIndex &index) {
        if (index.data(RadicalRole).toInt() > 0) {
            Characters->setFocus();
            // The inner index is the first heading and the outer one its first character. With no
            // rows both are invalid, and the current item is left alone.
            const QModelIndex first = CharacterModel->index(0, 0, CharacterModel->index(0, 0));
            if (first.isValid())
                Characters->setCurrentIndex(first);
        }
    });
    connect(Characters, &QTreeView::activated, this, &RadicalIndexWindow::ChooseItem);
    // Each keystroke in the field rebuilds the list; the slot takes no argument and reads the text
    // itself.
    connect(ComponentsBox, &QLineEdit::textChanged, this, &RadicalIndexWindow::ShowCharacters);

    auto *components = new QHBoxLayout;
    components->addWidget(componentsLabel);
    components->addWidget(ComponentsBox, 1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(Radicals, 1);
    lists->addWidget(Characters, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(components);
    layout->addLayout(lists, 1);
    layout->addWidget(CountLabel);
    resize(460, 520);
    // Last, once the model, the tree and the connections it works with exist.
    FillRadicals();
}

void RadicalIndexWindow::FillRadicals()
{
    // The map keeps the headings in ascending order of strokes, whatever order the radicals'
    // numbers bring them in.
    std::map<int, QStandardItem *> byStrokes;
    for (int number = 1; number <= 214; ++number) {
        const int strokes = travennic::RadicalStrokes(number);
        // A reference into the map: a stroke count met for the first time gives a null pointer,
        // and assigning to group stores the new heading in the map itself.
        QStandardItem *&group = byStrokes[strokes];
        if (!group) {
            group = new QStandardItem(QStringLiteral("%1 画").arg(strokes));
            // Enabled but not selectable or editable, so a heading can be opened and closed
            // without being picked as a radical.
            group->setFlags(Qt::ItemIsEnabled);
        }
        QStringList forms;
        for (const std::u16string_view form : travennic::RadicalForms(number))
            forms << Text(form);
        auto *item = new QStandardItem(forms.join(QLatin1Char(' ')));
        item->setData(number, RadicalRole);
        item->setToolTip(QStringLiteral("第 %1 部").arg(number));
        group->appendRow(item);
    }
    // Appending hands each heading, with its children, to the model, which then owns them; until
    // here only the map holds them.
    for (const auto &[strokes, group] : byStrokes)
        RadicalModel->appendRow(group);
    Radicals->expandAll();
}

void RadicalIndexWindow::ShowRadical(int number)
{
    // Kept so that later typing in the components field narrows this same radical's list.
    radical_ = number;
    ShowCharacters();
}

void RadicalIndexWindow::ShowCharacters()
{
    // Deletes the items of the previous list, so no pointer to one may be kept across a call.
    CharacterModel->clear();
    const travennic::CharacterTable &table = travennic::CharacterTable::BuiltIn();
    std::vector<std::size_t> rows;
    // A chosen radical supplies the rows; without one, text in the field starts from the whole
    // table, most common first. With neither, rows stays empty and the label counts 0.
    if (radical_ > 0) {
        rows = travennic::RowsUnderRadicals(table, { { radical_, 0 } }, std::nullopt);
    } else if (!ComponentsBox->text().trimmed().isEmpty()) {
        for (std::size_t row = 0; row < table.Count(); ++row)
            rows.push_back(row);
        travennic::SortMostCommonFirst(table, rows, travennic::BuiltInCommonCharacters());
    }
    // Spaces only separate the parts for the eye. UTF-32 makes each component one element, even
    // one that takes two units in UTF-16, so 木 目 becomes two elements.
    const std::u32string components = ComponentsBox->text().remove(QLatin1Char(' ')).toStdU32String();
    if (!components.empty())
        rows = travennic::RowsWithComponents(std::move(rows), components);
    std::map<int, QStandardItem *> byResidual;
    for (const std::size_t row : rows) {
        const std::u16string_view line = table.RowView(row);
        const std::optional<travennic::CharacterRadical> radical = travennic::RadicalOfRow(row);
        // Under a radical the heading counts the strokes beside it; otherwise, or when the row has
        // no radical entry, it counts the whole character's. A residual of 4 thus goes under 4
        // 画（部首外）.
        const int residual = radical_ > 0 && radical ? radical->residual : travennic::ParseRow(line).strokes;
        QStandardItem *&group = byResidual[residual];
        if (!group) {
            group = new QStandardItem((radical_ > 0 ? QStringLiteral("%1 画（部首外）").arg(residual)
                                                    : QStringLiteral("%1 画").arg(residual)));
            group->setFlags(Qt::ItemIsEnabled);
        }
        // Rows are appended in the order they come, so within a heading the order of rows is kept,
        // such as most common first.
        const std::u16string_view key = travennic::RowKey(line);
        const std::u16string_view readings = travennic::RowReadings(line);
        // The first reading alone is shown: "hǎo,hào" gives "hǎo". Without a comma find returns
        // npos, and substr takes the whole text.
        auto *item = new QStandardItem(Text(key) + QLatin1Char(' ') + Text(readings.substr(0, readings.find(u','))));
        item->setData(Text(key), CharacterRole);
        group->appendRow(item);
    }
    for (const auto &[residual, group] : byResidual)
        CharacterModel->appendRow(group);
    // Rebuilt headings start closed, so they are opened again after each change.
    Characters->expandAll();
    CountLabel->setText(QStringLiteral("共 %1 字").arg(rows.size()));
}

// Enter chooses in the lists (they pass it on once done): it does not close
// the window, which stays open for the next character.
void RadicalIndexWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    // Other keys keep the dialog's own handling, so Escape still closes the window.
    QDialog::keyPressEvent(event);
}

void RadicalIndexWindow::ChooseItem(const QModelIndex &index)
{
    // A heading has no CharacterRole and gives an empty string, so activating one emits nothing.
    const QString character = index.data(CharacterRole).toString();
    if (!character.isEmpty())
        emit chosen(character);
}
