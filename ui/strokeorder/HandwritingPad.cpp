/*
 * Collects handwritten strokes and turns them into a numbered list of candidate characters.
 * Adding, undoing and clearing strokes all end the same way: the view is given the current strokes
 * as ink, and Recognise rebuilds the list from them. Choosing a candidate empties the pad and then
 * emits chosen. The recogniser is built once, when the pad is first shown, and the pad still takes
 * strokes without it but lists nothing.
 */
#include "HandwritingPad.h"

#include "CharacterLookup.h"
#include "RowFields.h"
#include "StrokeOrderView.h"
#include "StrokeOrderWindow.h"
#include "Utf8.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// A candidate as the list shows it: its number key, the character and its
// first reading (中 zhōng).
QString CandidateText(int index, char32_t character)
{
    // The lookup takes UTF-16, in which a character above U+FFFF is a pair of units, so the key
    // may be one or two units long.
    std::u16string key;
    travennic::AppendUtf16(key, character);
    std::u16string scratch;
    const std::u16string_view row = travennic::CharacterIndex::BuiltIn().Line(key, scratch);
    const std::u16string_view readings = travennic::RowReadings(row);
    // Without a comma find gives npos and substr keeps the whole text, so a single reading needs
    // no case of its own.
    const std::u16string_view first = readings.substr(0, readings.find(u','));
    // Index 0 shows 1, index 8 shows 9 and index 9 shows 0, to agree with the shortcuts set up in
    // the constructor.
    QString text = QStringLiteral("%1 ").arg((index + 1) % 10) + QString::fromStdU16String(key);
    if (readings.data() != nullptr && !first.empty())
        text += QLatin1Char(' ') + QString::fromStdU16String(std::u16string(first));
    return text;
}

} // namespace

HandwritingPad::HandwritingPad(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HandwritingPad"));
    setWindowTitle(QStringLiteral("手写"));
    View = new StrokeOrderView(this);
    View->SetPractice(StrokeOrderView::Practice::Free);
    View->setAccessibleName(QStringLiteral("手写板"));
    View->setAccessibleDescription(QStringLiteral("在格子里用鼠标、笔或手指写一个字，每写一笔下面就列出可能的字"));
    connect(View, &StrokeOrderView::strokeDrawn, this, &HandwritingPad::AddStroke);

    Candidates = new QListView(this);
    CandidateModel = new QStandardItemModel(this);
    Candidates->setModel(CandidateModel);
    // Standard items are editable by default, so a double click would otherwise open an editor on
    // the candidate.
    Candidates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Candidates->setAccessibleName(QStringLiteral("候选字"));
    Candidates->setFlow(QListView::LeftToRight);
    Candidates->setWrapping(true);
    Candidates->setResizeMode(QListView::Adjust);
    Candidates->setSpacing(4);
    Candidates->setMinimumHeight(96);
    // Enter reaches the list as activated and a mouse click as clicked. Where one click causes
    // both, the first Choose has already emptied the list and the second finds no item.
    connect(Candidates, &QListView::activated, this, [this](const QModelIndex &index) { Choose(index.row()); });
    connect(Candidates, &QListView::clicked, this, [this](const QModelIndex &index) { Choose(index.row()); });

    MessageLabel = new QLabel(this);
    MessageLabel->setWordWrap(true);
    MessageLabel->hide();
    UndoButton = new QPushButton(QStringLiteral("撤销一笔"), this);
    ClearButton = new QPushButton(QStringLiteral("清除"), this);
    CloseButton = new QPushButton(QStringLiteral("关闭"), this);
    connect(UndoButton, &QPushButton::clicked, this, &HandwritingPad::UndoStroke);
    connect(ClearButton, &QPushButton::clicked, this, &HandwritingPad::Clear);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(UndoButton);
    buttons->addWidget(ClearButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(View, 1);
    layout->addWidget(MessageLabel);
    layout->addWidget(Candidates);
    layout->addLayout(buttons);
    resize(360, 520);
    // 1 to 9 choose the first nine candidates, 0 the tenth, wherever the
    // focus is in the pad: as shortcuts, before the list would take a
    // digit as the start of an item to look for.
    for (int digit = 0; digit <= 9; ++digit) {
        const int index = digit == 0 ? 9 : digit - 1;
        // The main key and the keypad key of a digit are bound separately. A digit past the end of
        // the list does nothing, as Choose finds no item there.
        for (const QKeyCombination key : { QKeyCombination(Qt::Key(Qt::Key_0 + digit)),
                 QKeyCombination(Qt::KeypadModifier, Qt::Key(Qt::Key_0 + digit)) }) {
            auto *shortcut = new QShortcut(QKeySequence(key), this);
            connect(shortcut, &QShortcut::activated, this, [this, index] { Choose(index); });
        }
    }
}

HandwritingPad::~HandwritingPad() = default;

// Builds the recogniser on the first call and returns null if that failed. tried_ is set before
// the attempt, so a failure is remembered too and the files are not searched again after each
// stroke.
const travennic::HandwritingRecogniser *HandwritingPad::Recogniser()
{
    if (!tried_) {
        tried_ = true;
        for (const QString &path : StrokeOrderWindow::DataFiles()) {
            travennic::StrokeOrderError error;
            const auto strokeData = travennic::StrokeOrderData::Open(path.toStdString(), error);
            if (strokeData) {
                recogniser_ = std::make_unique<travennic::HandwritingRecogniser>(*strokeData);
                break;
            }
            // Only a missing file lets the search go on: one that is there but does not open ends
            // it.
            if (!error.missing)
                break;
        }
        if (!recogniser_) {
            MessageLabel->setText(QStringLiteral("找不到笔顺数据文件 %1，无法识别手写。")
                                      .arg(QString::fromLatin1(travennic::StrokeOrderData::FileName)));
            MessageLabel->show();
        }
    }
    return recogniser_.get();
}

void HandwritingPad::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading here shows a missing data file's message as the pad opens, not after the first
    // stroke. Later shows return at once.
    Recogniser();
}

void HandwritingPad::AddStroke(const QPolygonF &gridPath)
{
    // Flips y about the grid's top: a point at Top becomes 0, and one 100 units below it becomes
    // 100.
    QPolygonF inBox;
    for (const QPointF point : gridPath)
        inBox << QPointF(point.x(), travennic::StrokeOrderGrid::Top - point.y());
    strokes_.push_back(inBox);
    View->SetInk(strokes_);
    Recognise();
}

void HandwritingPad::UndoStroke()
{
    if (strokes_.empty())
        return;
    strokes_.pop_back();
    View->SetInk(strokes_);
    Recognise();
}

void HandwritingPad::Clear()
{
    strokes_.clear();
    View->SetInk(strokes_);
    Recognise();
}

void HandwritingPad::Recognise()
{
    // Emptied before the early return, so that undoing the last stroke leaves no old candidates
    // behind.
    CandidateModel->clear();
    const travennic::HandwritingRecogniser *recogniser = Recogniser();
    if (!recogniser || strokes_.empty())
        return;
    std::vector<std::vector<travennic::DrawnPoint>> drawing;
    for (const QPolygonF &stroke : strokes_) {
        auto &points = drawing.emplace_back();
        for (const QPointF point : stroke)
            points.push_back({ point.x(), point.y() });
    }
    // Ten at most, one for each digit key.
    const std::vector<travennic::RecognisedCharacter> found = recogniser->Recognise(drawing, 10);
    for (std::size_t i = 0; i < found.size(); ++i) {
        auto *item = new QStandardItem(CandidateText(static_cast<int>(i), found[i].character));
        item->setData(QString::fromUcs4(&found[i].character, 1), Qt::UserRole);
        CandidateModel->appendRow(item);
    }
}

void HandwritingPad::Choose(int index)
{
    const QStandardItem *item = CandidateModel->item(index);
    if (!item)
        return;
    // Copied out before Clear, which deletes the items and leaves the pointer dangling. The pad is
    // already empty when receivers of chosen run.
    const QString character = item->data(Qt::UserRole).toString();
    Clear();
    emit chosen(character);
}

// Left to QDialog, Enter would press the dialog's default button, and the push buttons here can
// each become that.
void HandwritingPad::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter chooses in the list (which passes it on once done): it does
    // not close the pad, which stays open for the next character.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
