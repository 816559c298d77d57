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
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

constexpr int kRadicalRole = Qt::UserRole;
constexpr int kCharacterRole = Qt::UserRole + 1;

QString Text(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QTreeWidget *NewTree(QWidget *parent, const QString &name)
{
    auto *tree = new QTreeWidget(parent);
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
    Radicals = NewTree(this, QStringLiteral("部首"));
    Radicals->setAccessibleDescription(QStringLiteral("按笔画排列的部首；选一个部首，右边列出它的字"));
    Characters = NewTree(this, QStringLiteral("汉字"));
    Characters->setAccessibleDescription(QStringLiteral("按部首外笔画排列的字；回车或双击把字放进查询框"));
    ComponentsBox = new QLineEdit(this);
    ComponentsBox->setPlaceholderText(QStringLiteral("部件，如 木 目"));
    ComponentsBox->setAccessibleName(QStringLiteral("部件"));
    ComponentsBox->setToolTip(QStringLiteral("只列出含有这里每一个部件的字"));
    CountLabel = new QLabel(this);
    auto *componentsLabel = new QLabel(QStringLiteral("部件(&C)："), this);
    componentsLabel->setBuddy(ComponentsBox);

    connect(Radicals, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item && item->data(0, kRadicalRole).toInt() > 0)
            ShowRadical(item->data(0, kRadicalRole).toInt());
    });
    connect(Radicals, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        if (item->data(0, kRadicalRole).toInt() > 0) {
            Characters->setFocus();
            if (Characters->topLevelItemCount() > 0 && Characters->topLevelItem(0)->childCount() > 0)
                Characters->setCurrentItem(Characters->topLevelItem(0)->child(0));
        }
    });
    connect(Characters, &QTreeWidget::itemActivated, this, &RadicalIndexWindow::ChooseItem);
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
    FillRadicals();
}

void RadicalIndexWindow::FillRadicals()
{
    std::map<int, QTreeWidgetItem *> byStrokes;
    for (int number = 1; number <= 214; ++number) {
        const int strokes = travennic::RadicalStrokes(number);
        QTreeWidgetItem *&group = byStrokes[strokes];
        if (!group) {
            group = new QTreeWidgetItem(QStringList(QStringLiteral("%1 画").arg(strokes)));
            group->setFlags(Qt::ItemIsEnabled);
        }
        QStringList forms;
        for (const std::u16string_view form : travennic::RadicalForms(number))
            forms << Text(form);
        auto *item = new QTreeWidgetItem(group, QStringList(forms.join(QLatin1Char(' '))));
        item->setData(0, kRadicalRole, number);
        item->setToolTip(0, QStringLiteral("第 %1 部").arg(number));
    }
    for (const auto &[strokes, group] : byStrokes)
        Radicals->addTopLevelItem(group);
    Radicals->expandAll();
}

void RadicalIndexWindow::ShowRadical(int number)
{
    radical_ = number;
    ShowCharacters();
}

void RadicalIndexWindow::ShowCharacters()
{
    Characters->clear();
    const travennic::CharacterTable &table = travennic::CharacterTable::BuiltIn();
    std::vector<std::size_t> rows;
    if (radical_ > 0) {
        rows = travennic::RowsUnderRadicals(table, { { radical_, 0 } }, std::nullopt);
    } else if (!ComponentsBox->text().trimmed().isEmpty()) {
        for (std::size_t row = 0; row < table.Count(); ++row)
            rows.push_back(row);
        travennic::SortMostCommonFirst(table, rows, travennic::BuiltInCommonCharacters());
    }
    const std::u32string components = ComponentsBox->text().remove(QLatin1Char(' ')).toStdU32String();
    if (!components.empty())
        rows = travennic::RowsWithComponents(std::move(rows), components);
    std::map<int, QTreeWidgetItem *> byResidual;
    for (const std::size_t row : rows) {
        const std::u16string_view line = table.RowView(row);
        const std::optional<travennic::CharacterRadical> radical = travennic::RadicalOfRow(row);
        const int residual = radical_ > 0 && radical ? radical->residual : travennic::ParseRow(line).strokes;
        QTreeWidgetItem *&group = byResidual[residual];
        if (!group) {
            group = new QTreeWidgetItem(QStringList(radical_ > 0 ? QStringLiteral("%1 画（部首外）").arg(residual)
                                                                 : QStringLiteral("%1 画").arg(residual)));
            group->setFlags(Qt::ItemIsEnabled);
        }
        const std::u16string_view key = travennic::RowKey(line);
        const std::u16string_view readings = travennic::RowReadings(line);
        auto *item = new QTreeWidgetItem(
            group, QStringList(Text(key) + QLatin1Char(' ') + Text(readings.substr(0, readings.find(u',')))));
        item->setData(0, kCharacterRole, Text(key));
    }
    for (const auto &[residual, group] : byResidual)
        Characters->addTopLevelItem(group);
    Characters->expandAll();
    CountLabel->setText(QStringLiteral("共 %1 字").arg(rows.size()));
}

// Enter chooses in the lists (they pass it on once done): it does not close
// the window, which stays open for the next character.
void RadicalIndexWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void RadicalIndexWindow::ChooseItem(QTreeWidgetItem *item)
{
    const QString character = item ? item->data(0, kCharacterRole).toString() : QString();
    if (!character.isEmpty())
        emit chosen(character);
}
