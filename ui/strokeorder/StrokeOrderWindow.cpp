/*
 * Plays a character's strokes or lets the learner write them, and says why where there are none to
 * show. ShowLine reduces a result line to one character for ShowCharacter, which looks it up in
 * the data and ends in ShowStrokes or ShowMessage. After that two sources share the view and
 * labels: the player's signal runs ShowProgress, the quiz's runs ShowQuiz, and IsPracticing
 * decides which of them may write. strokes_ holds the character on show and must be filled before
 * SetPracticing, which will not start practice without it.
 */
#include "StrokeOrderWindow.h"

#include "CharacterLookup.h"
#include "ChineseScripts.h"
#include "DataFileList.h"
#include "PracticeSheetDialog.h"
#include "RowFields.h"
#include "Settings.h"
#include "StrokeOrderPlayer.h"
#include "StrokeOrderView.h"
#include "StrokeQuiz.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

DataFileList dataFiles(&travennic::StrokeOrderData::Candidates);

// A character beyond U+FFFF becomes a surrogate pair, so the name can be two UTF-16 units long:
// U+20000 gives D840 DC00.
QString Name(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

// The table's stroke count for `character`, or 0 where it has no row.
int TableStrokes(char32_t character)
{
    const QString name = Name(character);
    const std::u16string key(reinterpret_cast<const char16_t *>(name.utf16()), static_cast<std::size_t>(name.size()));
    const travennic::CharacterIndex &index = travennic::CharacterIndex::BuiltIn();
    const std::size_t row = index.FindRow(travennic::CleanQuery(key));
    return row == travennic::CharacterIndex::NoRow ? 0 : travennic::RowStrokes(index.Table().RowView(row));
}

QString CountText(int tableStrokes, int dataStrokes)
{
    // A table count of 0 means no row, so only the data's count is given. Where both exist and
    // differ, say 8 and 9, the text reads 共 8 画（笔顺数据 9 画）.
    if (tableStrokes == 0 || tableStrokes == dataStrokes)
        return QStringLiteral("共 %1 画").arg(dataStrokes);
    // The data draws some characters in another form than the table counts.
    return QStringLiteral("共 %1 画（笔顺数据 %2 画）").arg(tableStrokes).arg(dataStrokes);
}

// Why the judge did not take a stroke, as the learner is told.
QString Reason(const travennic::StrokeVerdict &verdict, int expected)
{
    using Kind = travennic::StrokeVerdict::Kind;
    // otherStroke counts from 0, expected and the messages from 1. With stroke 3 expected,
    // otherStroke 0 is reported as stroke 1, already written; otherStroke 4 as stroke 5, drawn too
    // early.
    const int other = static_cast<int>(verdict.otherStroke) + 1;
    switch (verdict.kind) {
    case Kind::WrongDirection:
        return QStringLiteral("笔画方向反了");
    case Kind::OtherStroke:
        return other < expected ? QStringLiteral("第 %1 画已经写过了").arg(other)
                                : QStringLiteral("笔顺不对：这是第 %1 画").arg(other);
    case Kind::TooShort:
        return QStringLiteral("笔画太短了");
    case Kind::TooLong:
        return QStringLiteral("笔画太长了");
    case Kind::TooFar:
    case Kind::Accepted:
        break;
    }
    return QStringLiteral("位置或形状不对");
}

} // namespace

// The order matters: CreateControls sets the player's speed, so the player must exist by then, and
// CreateShortcuts connects to PracticeButton. The signals are connected last, when the labels and
// the view that their handlers use have been made.
StrokeOrderWindow::StrokeOrderWindow(QWidget *parent)
    : QDialog(parent)
    , player_(new StrokeOrderPlayer(this))
    , quiz_(new StrokeQuiz(this))
{
    setObjectName(QStringLiteral("StrokeOrderWindow"));
    setWindowTitle(QStringLiteral("笔顺"));
    CreateControls();
    CreateShortcuts();
    connect(player_, &StrokeOrderPlayer::changed, this, &StrokeOrderWindow::ShowProgress);
    connect(quiz_, &StrokeQuiz::changed, this, &StrokeOrderWindow::ShowQuiz);
    connect(View, &StrokeOrderView::strokeDrawn, this, &StrokeOrderWindow::JudgeStroke);
}

void StrokeOrderWindow::CreateControls()
{
    CountLabel = new QLabel(this);
    ProgressLabel = new QLabel(this);
    ProgressLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *labels = new QHBoxLayout;
    labels->addWidget(CountLabel);
    labels->addWidget(ProgressLabel);

    MessageLabel = new QLabel(this);
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignCenter);
    MessageLabel->setMinimumSize(320, 80);
    MessageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    View = new StrokeOrderView(this);

    PreviousButton = new QPushButton(QStringLiteral("上一画"), this);
    PlayButton = new QPushButton(this);
    NextButton = new QPushButton(QStringLiteral("下一画"), this);
    // How fast the strokes play, kept for the next session.
    SpeedBox = new QComboBox(this);
    SpeedBox->addItems({ QStringLiteral("慢速"), QStringLiteral("中速"), QStringLiteral("快速") });
    SpeedBox->setAccessibleName(QStringLiteral("播放速度"));
    SpeedBox->setToolTip(QStringLiteral("播放笔顺的速度"));
    // Indexed like the box's entries, slow to fast. Being static, the table can be used in the
    // handler below without a capture.
    static constexpr double kSpeeds[] = { 0.5, 1.0, 2.0 };
    SpeedBox->setCurrentIndex(Settings::StrokeOrderSpeed());
    player_->SetSpeed(kSpeeds[SpeedBox->currentIndex()]);
    // Connected only after the saved index is set, so restoring the speed does not run the handler
    // and save it again.
    connect(SpeedBox, &QComboBox::currentIndexChanged, this, [this](int speed) {
        player_->SetSpeed(kSpeeds[std::clamp(speed, 0, 2)]);
        Settings::SetStrokeOrderSpeed(speed);
    });
    PracticeButton = new QPushButton(QStringLiteral("练习"), this);
    PracticeButton->setCheckable(true);
    PracticeButton->setToolTip(QStringLiteral("自己写这个字，一画一画地检查（L）"));
    SheetButton = new QPushButton(QStringLiteral("生成字帖…"), this);
    SheetButton->setToolTip(QStringLiteral("把这个字做成可以打印的字帖（PDF）"));
    CloseButton = new QPushButton(QStringLiteral("关闭"), this);
    PreviousButton->setToolTip(QStringLiteral("上一画（←）"));
    PlayButton->setToolTip(QStringLiteral("播放或暂停（空格）"));
    NextButton->setToolTip(QStringLiteral("下一画（→）"));
    CloseButton->setToolTip(QStringLiteral("关闭（Esc）"));
    connect(PreviousButton, &QPushButton::clicked, player_, &StrokeOrderPlayer::StepBack);
    connect(PlayButton, &QPushButton::clicked, player_, &StrokeOrderPlayer::TogglePlaying);
    connect(NextButton, &QPushButton::clicked, player_, &StrokeOrderPlayer::StepForward);
    // A click, or the L key, arrives here as a toggle. SetPracticing also sets the check mark
    // itself and blocks the button's signals while it does.
    connect(PracticeButton, &QPushButton::toggled, this, &StrokeOrderWindow::SetPracticing);
    // name_ is read at the click, so the sheet is for the character on show at that moment.
    connect(SheetButton, &QPushButton::clicked, this, [this] { PracticeSheetDialog::MakeSheet(this, name_); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : { PreviousButton, PlayButton, NextButton })
        buttons->addWidget(button);
    buttons->addWidget(SpeedBox);
    for (QPushButton *button : { PracticeButton, SheetButton, CloseButton })
        buttons->addWidget(button);
    // Must come before the layout is put together below, which takes practiceRow_.
    CreatePracticeControls();

    FormsLabel = new QLabel(this);
    formsRow_ = new QHBoxLayout;
    formsRow_->addWidget(FormsLabel);
    formsRow_->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(labels);
    layout->addLayout(formsRow_);
    layout->addWidget(MessageLabel);
    layout->addWidget(View, 1);
    layout->addWidget(practiceRow_);
    layout->addLayout(buttons);
}

void StrokeOrderWindow::CreatePracticeControls()
{
    practiceRow_ = new QWidget(this);
    TraceButton = new QRadioButton(QStringLiteral("描红"), practiceRow_);
    RecallButton = new QRadioButton(QStringLiteral("默写"), practiceRow_);
    TraceButton->setToolTip(QStringLiteral("照着灰色的字写"));
    RecallButton->setToolTip(QStringLiteral("不看字，凭记忆写"));
    // As the learner left it last time.
    (Settings::Recall() ? RecallButton : TraceButton)->setChecked(true);
    auto *modes = new QButtonGroup(practiceRow_);
    modes->addButton(TraceButton);
    modes->addButton(RecallButton);
    // The two buttons exclude each other, so choosing either one toggles this one, and a single
    // connection catches both changes. It is made after the saved choice is set, which therefore
    // starts nothing.
    connect(TraceButton, &QRadioButton::toggled, this, [this] {
        Settings::SetRecall(RecallButton->isChecked());
        if (IsPracticing())
            SetPracticing(true); // the same character again, drawn the other way
    });
    QuizLabel = new QLabel(practiceRow_);
    QuizLabel->setWordWrap(true);
    AgainButton = new QPushButton(QStringLiteral("再写一遍"), practiceRow_);
    connect(AgainButton, &QPushButton::clicked, quiz_, &StrokeQuiz::Restart);

    // The learner's state on a line of its own, the choices below it.
    auto *choices = new QHBoxLayout;
    choices->addWidget(TraceButton);
    choices->addWidget(RecallButton);
    choices->addStretch(1);
    choices->addWidget(AgainButton);
    auto *rows = new QVBoxLayout(practiceRow_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(QuizLabel);
    rows->addLayout(choices);
    // Hidden explicitly, so that showing the window does not show the row with it; SetPracticing
    // brings it up.
    practiceRow_->hide();
}

void StrokeOrderWindow::CreateShortcuts()
{
    // The arrows step through the strokes wherever the focus is in the
    // window; Space presses the button with the focus, the play button
    // when the window opens.
    const std::pair<Qt::Key, void (StrokeOrderPlayer::*)()> keys[]
        = { { Qt::Key_Left, &StrokeOrderPlayer::StepBack }, { Qt::Key_Right, &StrokeOrderPlayer::StepForward } };
    for (const auto &[key, step] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, player_, step);
        // Kept so that ShowStepping can switch the keys off together with the buttons.
        stepKeys_ << shortcut;
    }
    auto *practice = new QShortcut(QKeySequence(Qt::Key_L), this);
    // Goes through the button's click, so the key does nothing while ShowMessage has the button
    // disabled, and otherwise toggles it as the mouse would.
    connect(practice, &QShortcut::activated, PracticeButton, &QPushButton::click);
}

// The view's mode is the only record of practice; there is no separate flag to keep in step with
// it.
bool StrokeOrderWindow::IsPracticing() const
{
    return View->CurrentPractice() != StrokeOrderView::Practice::Off;
}

// Switches between playing and writing, and is also called with true during practice to start over
// with a new character or mode. Without strokes a request to practise is treated as one to stop,
// and the button's check mark is put back to match.
void StrokeOrderWindow::SetPracticing(bool practicing)
{
    practicing = practicing && !strokes_.empty();
    // Without the blocker, setChecked would emit toggled and enter this method a second time.
    const QSignalBlocker blocker(PracticeButton);
    PracticeButton->setChecked(practicing);
    practiceRow_->setVisible(practicing);
    ShowStepping(!practicing);
    if (!practicing) {
        // The mode has to be off before ShowProgress is called, which returns at once during
        // practice.
        View->SetPractice(StrokeOrderView::Practice::Off);
        ShowProgress();
        // ShowProgress touches the description only when the progress text changes, so the quiz's
        // last wording is replaced here in either case.
        View->setAccessibleDescription(CountLabel->text());
        setAccessibleDescription(CountLabel->text());
        return;
    }
    player_->Pause();
    // The mode is set before the quiz is reset: Reset emits changed, and ShowQuiz ignores that
    // signal unless practice is already on.
    View->SetPractice(TraceButton->isChecked() ? StrokeOrderView::Practice::Trace : StrokeOrderView::Practice::Recall);
    quiz_->Reset(strokes_);
}

// Buttons and arrow keys are switched together, since a disabled button does not stop a shortcut
// that calls the player directly.
void StrokeOrderWindow::ShowStepping(bool enabled)
{
    for (QPushButton *button : { PreviousButton, PlayButton, NextButton })
        button->setEnabled(enabled);
    for (QShortcut *key : std::as_const(stepKeys_))
        key->setEnabled(enabled);
}

void StrokeOrderWindow::JudgeStroke(const QPolygonF &gridPath)
{
    std::vector<travennic::DrawnPoint> path;
    path.reserve(static_cast<std::size_t>(gridPath.size()));
    for (const QPointF point : gridPath)
        path.push_back({ point.x(), point.y() });
    // Read before Submit, which moves Written on when it accepts the stroke.
    const int expected = quiz_->Written() + 1;
    // Submit emits changed before it returns, so ShowQuiz has already updated the view and the
    // counts when the verdict is looked at here.
    const travennic::StrokeVerdict verdict = quiz_->Submit(path);
    // The second test covers a stroke drawn after the last one: the quiz does not judge it, and
    // there is no reason to give.
    if (verdict.Accepted() || quiz_->Finished())
        return;
    View->ShowRejected();
    QString text = QStringLiteral("第 %1 画：%2").arg(expected).arg(Reason(verdict, expected));
    if (quiz_->ShowsHint())
        text += QStringLiteral("。提示：从红点起笔，沿虚线写");
    QuizLabel->setText(text);
}

// Brings the view, labels and accessible text up to date with the quiz. With 2 of 5 strokes
// written and 1 miss, the state reads 练习：第 3 画，共 5 画，错 1 次.
void StrokeOrderWindow::ShowQuiz()
{
    if (!IsPracticing())
        return;
    View->SetWritten(quiz_->Written(), quiz_->ShowsHint());
    QString state;
    if (quiz_->Finished()) {
        state = QStringLiteral("写完了：共 %1 画，错 %2 次").arg(quiz_->StrokeCount()).arg(quiz_->Misses());
        QuizLabel->setText(state);
        // With the focus here, Space starts the character again.
        AgainButton->setFocus();
    } else {
        state = QStringLiteral("练习：第 %1 画，共 %2 画，错 %3 次")
                    .arg(quiz_->Written() + 1)
                    .arg(quiz_->StrokeCount())
                    .arg(quiz_->Misses());
        // After a miss the label is left alone, as JudgeStroke writes the reason there; the plain
        // prompt returns with the next stroke or a restart.
        if (quiz_->MissesOnThisStroke() == 0)
            QuizLabel->setText(QStringLiteral("请写第 %1 画").arg(quiz_->Written() + 1));
    }
    ProgressLabel->setText(quiz_->Finished() ? QString() : QStringLiteral("第 %1 画").arg(quiz_->Written() + 1));
    // The state is compared first, so that assistive tools are told of a change only when the
    // words differ.
    if (View->accessibleDescription() != state) {
        View->setAccessibleDescription(state);
        setAccessibleDescription(state);
        QAccessibleEvent event(View, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void StrokeOrderWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc leaves practice first, and closes the window after.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && IsPracticing()) {
        SetPracticing(false);
        // The focus may have been on a control in the practice row, which is now hidden.
        // SetPracticing has enabled the play button again, so it can take the focus.
        PlayButton->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

QStringList StrokeOrderWindow::DataFiles()
{
    return dataFiles.Paths();
}

// Affects windows that have not yet looked for their data; one that has keeps what it found, or
// its error.
void StrokeOrderWindow::SetDataFiles(const QStringList &paths)
{
    dataFiles.Set(paths);
}

// Opens the data on the first call and returns null where that failed, with the reason in
// dataError_. data_ is not assigned again afterwards, so the pointer stays good as long as the
// window lives.
const travennic::StrokeOrderData *StrokeOrderWindow::Data()
{
    if (!opened_) {
        // Set before the attempt, so a failure is remembered too and the files are not tried again
        // for each character.
        opened_ = true;
        for (const QString &path : DataFiles()) {
            travennic::StrokeOrderError error;
            data_ = travennic::StrokeOrderData::Open(path.toStdString(), error);
            // Only a missing file sends the search on to the next path. One that fails in another
            // way ends it, so that its error is shown rather than hidden by a copy further on.
            if (data_ || !error.missing) {
                if (!data_)
                    dataError_ = QStringLiteral("笔顺数据文件已损坏，无法显示笔顺：\n") + path;
                break;
            }
        }
        if (!data_ && dataError_.isEmpty())
            dataError_ = QStringLiteral("找不到笔顺数据文件 %1，无法显示笔顺。")
                             .arg(QString::fromLatin1(travennic::StrokeOrderData::FileName));
    }
    return data_ ? &*data_ : nullptr;
}

void StrokeOrderWindow::ShowLine(const QString &line)
{
    const std::u16string text(reinterpret_cast<const char16_t *>(line.utf16()), static_cast<std::size_t>(line.size()));
    const std::u16string_view key = travennic::RowKey(text);
    const QString name = key.empty() ? line : QString::fromUtf16(key.data(), static_cast<qsizetype>(key.size()));
    // Split by code point, so a character stored as a surrogate pair stays whole. Only the first
    // is shown, even where the key has several.
    const QList<uint> characters = name.trimmed().toUcs4();
    if (characters.isEmpty()) {
        name_.clear();
        setWindowTitle(QStringLiteral("笔顺"));
        ShowMessage(QStringLiteral("查询结果中没有选中的汉字：请先查询，再把光标移到要看笔顺的那一行。"));
        return;
    }
    ShowCharacter(characters.front());
}

void StrokeOrderWindow::ShowCharacter(char32_t character)
{
    name_ = Name(character);
    setWindowTitle(QStringLiteral("笔顺 — ") + name_);
    // Done before the data is looked up, so the other forms are offered even where this character
    // ends in a message.
    ShowForms(character);
    const travennic::StrokeOrderData *strokeData = Data();
    if (strokeData == nullptr) {
        ShowMessage(dataError_);
        return;
    }
    travennic::CharacterStrokes strokes;
    switch (strokeData->Find(character, strokes)) {
    case travennic::StrokeOrderData::Lookup::Found:
        ShowStrokes(name_, TableStrokes(character), strokes);
        return;
    case travennic::StrokeOrderData::Lookup::NoData:
        ShowMessage(QStringLiteral("笔顺数据中没有“%1”的笔顺。").arg(name_));
        return;
    case travennic::StrokeOrderData::Lookup::Damaged:
        ShowMessage(QStringLiteral("笔顺数据文件中“%1”的笔顺已损坏。").arg(name_));
        return;
    }
}

void StrokeOrderWindow::ShowForms(char32_t character)
{
    // A button may be the one clicked to come here: deleted once it is done.
    for (QPushButton *button : std::as_const(FormButtons)) {
        button->hide();
        button->deleteLater();
    }
    // From here the list holds only the new buttons; the old ones stay hidden in the row until the
    // event loop deletes them.
    FormButtons.clear();
    const ChineseScripts::Forms forms = ChineseScripts::Instance().OtherForms(character);
    QStringList shown;
    // The label is item 0. Inserting at 1, 2 and so on keeps traditional forms ahead of simplified
    // ones, and all of them ahead of the old buttons and the stretch.
    int at = 1; // after the label
    const std::pair<QString, const std::vector<char32_t> *> kinds[]
        = { { QStringLiteral("繁体"), &forms.traditional }, { QStringLiteral("简体"), &forms.simplified } };
    for (const auto &[kind, list] : kinds) {
        for (const char32_t form : *list) {
            auto *button = new QPushButton(Name(form), this);
            button->setAccessibleName(kind + QLatin1Char(' ') + Name(form));
            button->setToolTip(QStringLiteral("%1字形“%2”的笔顺").arg(kind, Name(form)));
            connect(button, &QPushButton::clicked, this, [this, form = form] { ShowCharacter(form); });
            formsRow_->insertWidget(at++, button);
            FormButtons << button;
        }
        if (!list->empty())
            shown << kind;
    }
    FormsLabel->setText(shown.join(QStringLiteral("、")) + QStringLiteral("字形："));
    // With no other forms the text would be a bare 字形：, so the label is hidden.
    FormsLabel->setVisible(!FormButtons.isEmpty());
}

void StrokeOrderWindow::ShowMessage(const QString &message)
{
    // Cleared first, so that practice cannot be started while a message is shown.
    strokes_.clear();
    SetPracticing(false);
    PracticeButton->setEnabled(false);
    player_->Reset({});
    View->SetStrokes({});
    View->hide();
    MessageLabel->setText(message);
    MessageLabel->show();
    CountLabel->clear();
    // Must follow SetPracticing(false), which enables stepping again. The description below is set
    // late for the same reason, as that call writes one of its own.
    ShowStepping(false);
    CloseButton->setFocus();
    setAccessibleDescription(message);
}

void StrokeOrderWindow::ShowStrokes(const QString &name, int tableStrokes, const travennic::CharacterStrokes &strokes)
{
    MessageLabel->hide();
    // Set before SetPracticing is called below, which checks strokes_ and hands it to the quiz.
    strokes_ = strokes;
    PracticeButton->setEnabled(true);
    View->SetStrokes(strokes);
    View->show();
    View->setAccessibleName(name + QStringLiteral("的笔顺"));
    CountLabel->setText(CountText(tableStrokes, static_cast<int>(strokes.size())));
    ShowStepping(true);
    setAccessibleDescription(CountLabel->text());
    // The lengths come from the view, so it must have been given the new strokes by now.
    player_->Reset(View->MedianLengths());
    // Practice carries over from one character to the next; this call also disables the stepping
    // enabled above.
    if (IsPracticing()) {
        SetPracticing(true); // the new character, from its first stroke
        return;
    }
    PlayButton->setFocus();
    // A learner opens the window to see the strokes written.
    player_->Play();
}

void StrokeOrderWindow::hideEvent(QHideEvent *event)
{
    // Nothing draws while no one can see it; opened again, the window
    // shows the strokes written rather than a practice left half done.
    player_->Pause();
    SetPracticing(false);
    QDialog::hideEvent(event);
}

void StrokeOrderWindow::ShowProgress()
{
    // During practice the progress label and the descriptions belong to ShowQuiz.
    if (IsPracticing())
        return;
    View->SetProgress(player_->Finished(), player_->Along());
    PlayButton->setText(player_->IsPlaying() ? QStringLiteral("暂停") : QStringLiteral("播放"));
    const int count = player_->StrokeCount();
    if (count == 0) {
        ProgressLabel->clear();
        return;
    }
    // A stroke under way counts as the current one: 2 finished and a third partly drawn gives 3.
    // Before the first stroke begins it is 0, shown as no text, and it does not go past the count.
    const int writing = std::min(count, player_->Finished() + (player_->Along() > 0.0 ? 1 : 0));
    const QString progress = writing == 0 ? QString() : QStringLiteral("第 %1 画").arg(writing);
    // The player's signal can come many times within one stroke; the label, description and
    // accessibility event change only with the stroke number.
    if (ProgressLabel->text() != progress) {
        ProgressLabel->setText(progress);
        View->setAccessibleDescription(
            CountLabel->text() + (writing == 0 ? QString() : QStringLiteral("，") + progress));
        QAccessibleEvent event(View, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}
