#include "Unit1.h"

#include "AppIcon.h"
#include "BuildSettings.h"
#include "CharacterTable.h"
#include "ChineseScripts.h"
#include "DefinitionWindow.h"
#include "HandwritingPad.h"
#include "PlainTextView.h"
#include "PracticeSheetDialog.h"
#include "QueryBoxWatcher.h"
#include "QueryGlosses.h"
#include "RadicalIndexWindow.h"
#include "Settings.h"
#include "StrokeOrderWindow.h"
#include "VocabularyExport.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <utility>

QString SoftId;
QString SoftTitle;
TForm1 *Form1 = nullptr;

namespace {

constexpr int kClientWidth = 409;
constexpr int kClientHeight = 508;
// Opens the 笔顺 window for the result view's current line.
constexpr QKeyCombination kStrokeOrderKey = Qt::CTRL | Qt::Key_B;
// 手写 (shǒuxiě): Ctrl+Shift+H, which the query box leaves alone.
constexpr QKeyCombination kHandwritingKey = Qt::CTRL | Qt::SHIFT | Qt::Key_H;
// 部首检字: Ctrl+Shift+R (radical).
constexpr QKeyCombination kRadicalIndexKey = Qt::CTRL | Qt::SHIFT | Qt::Key_R;
// 释义: Ctrl+Shift+D (definition); Ctrl+D alone deletes in some line edits.
constexpr QKeyCombination kDefinitionKey = Qt::CTRL | Qt::SHIFT | Qt::Key_D;
// A tooltip gives this many senses of the word hovered.
constexpr std::size_t kToolTipSenses = 3;

// Makes a control of type Control with `args`, named `name`, at `geometry`
// within `parent`.
template<typename Control, typename... Args>
Control *MakeControl(const char *name, QWidget *parent, const QRect &geometry, Args &&...args)
{
    auto *control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

QPushButton *MakeButton(const char *name, const QString &caption, QWidget *parent, const QRect &geometry)
{
    auto *button = MakeControl<QPushButton>(name, parent, geometry, caption);
    // A push button with the focus takes Enter as a click, as Space.
    button->setAutoDefault(true);
    return button;
}

} // namespace

QFont WindowFont(int pixelSize)
{
    QFont font;
    font.setFamilies({ QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
        // Some CJK fonts draw the caron vowels of pinyin (ǎ ǐ ǔ) as blanks:
        // a Latin font ahead of them serves those, the CJK font the rest.
        QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Droid Sans Fallback"),
        // Characters outside the BMP (CJK Extension B and on, 𪚥), which
        // the fonts above lack: Windows' own font for them, and Hanazono
        // Mincho's B font, which covers all of them on Linux.
        QStringLiteral("SimSun-ExtB"), QStringLiteral("HanaMinB") });
    font.setPixelSize(pixelSize);
    // Glyphs on whole pixels, as Windows draws them: where the system's
    // font engine would place glyphs at fractions of a pixel (FreeType with
    // light hinting), it keeps every glyph drawn at every fraction, which
    // over a day of listing the table's 20,000 characters is tens of MB.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

TForm1::TForm1(QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    Form1 = this;
    setObjectName(QStringLiteral("TForm1"));
    setFont(WindowFont(13));
    setWindowIcon(AppIcon());
    setFixedSize(kClientWidth, kClientHeight);
    CreateControls();
    CreatePageShortcuts();
    OfferStrokeOrder();
    OfferDefinitions();
    SetTabOrder();
    NameForAssistiveTechnology();
    sink_ = std::make_unique<ResultViewSink>(ComboBox1, static_cast<PlainTextView *>(Memo_Info));
    // The choices of the last session.
    sink_->SetZhuyin(Settings::Zhuyin());
    sink_->SetToneColours(Settings::ToneColours());
    sink_->SetReadAsNames(Settings::ReadAsNames());
    FormCreate();
    DescribeLinkButtons();
    // Placed before the window exists, the position is the frame's: the
    // window system then puts the title bar there, where it knows how
    // high that is (a window placed once shown is placed by its inside).
    if (const QScreen *screen = this->screen())
        move(PlacementIn(screen->availableGeometry()));
}

TForm1::~TForm1()
{
    FinishConversion();
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::CreateControls()
{
    CreateStatusBar();
    Button1 = MakeButton("Button1", QStringLiteral("退出"), this, { 326, 458, 75, 25 });
    Edit_SoftVer = MakeControl<QLineEdit>(
        "Edit_SoftVer", this, { 8, 462, 121, 27 }, QString::fromUtf8(travennic::settings::VersionText));
    Edit_SoftVer->hide();
    Button2 = MakeButton("Button2", QStringLiteral("软件更新"), this, { 236, 458, 75, 25 });
    CreatePages();
    Button4 = MakeButton("Button4", QStringLiteral("更多查询"), this, { 146, 458, 75, 25 });

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button_Search, &QPushButton::clicked, this, &TForm1::Button_SearchClick);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
}

void TForm1::CreateStatusBar()
{
    StatusBar1 = MakeControl<QStatusBar>("StatusBar1", this, { 0, 489, 409, 19 });
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(StatusBar1);
    StatusPanel0->setMinimumWidth(100);
    StatusBar1->addWidget(StatusPanel0, 1);
}

void TForm1::CreatePages()
{
    PageControl1 = MakeControl<QTabWidget>("PageControl1", this, { 0, 0, 409, 452 });
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QStringLiteral("关于"));
    CreateQueryPage();
    CreateAboutPage();
}

void TForm1::CreateQueryPage()
{
    GroupBox1 = MakeControl<QGroupBox>(
        "GroupBox1", TabSheet1, { 0, 51, 401, 364 }, QStringLiteral("汉字           笔画           读音"));

    Memo_DB = MakeControl<QPlainTextEdit>("Memo_DB", GroupBox1, { 160, 40, 185, 305 });
    Memo_DB->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_DB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_DB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_DB->hide();

    Memo_Info = MakeControl<PlainTextView>("Memo_Info", GroupBox1, { 2, 21, 397, 341 });
    Memo_Info->setFont(WindowFont(15));
    Memo_Info->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo_Info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view stays editable, but Tab moves on through the window.
    Memo_Info->setTabChangesFocus(true);
    // Lines hold TABs between the fields: with a tab stop as wide as one
    // word and its spaces in the group box caption, the fields line up under
    // the caption's words in whatever font is installed.
    const QString captionColumn = GroupBox1->title().section(QStringLiteral("笔画"), 0, 0);
    Memo_Info->setTabStopDistance(QFontMetricsF(GroupBox1->font()).horizontalAdvance(captionColumn));

    GroupBox2 = MakeControl<QGroupBox>("GroupBox2", TabSheet1, { 0, 0, 401, 51 });
    Label2 = MakeControl<QLabel>("Label2", GroupBox2, { 30, 20, 78, 19 }, QStringLiteral("如：“中国”"));

    ComboBox1 = MakeControl<QComboBox>("ComboBox1", GroupBox2, { 111, 16, 199, 27 });
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    SetUpQueryLineEdit();
    ComboBox1->setEditText(QStringLiteral("钓鱼岛是中国的领土和主权"));

    Button_Search = MakeButton("Button_Search", QStringLiteral("查询"), GroupBox2, { 316, 16, 75, 25 });
    // Qt gives up an auto-default button's default state when it loses the
    // focus, which would disarm Enter in the query box after a click here;
    // the watcher gives this button Enter instead.
    Button_Search->setAutoDefault(false);
    queryBoxWatcher_ = new QueryBoxWatcher(ComboBox1, Button_Search);
    connect(queryBoxWatcher_, &QueryBoxWatcher::keyTyped, this, &TForm1::ComboBox1KeyPress);
    connect(queryBoxWatcher_, &QueryBoxWatcher::doubleClicked, this, &TForm1::ComboBox1DblClick);
}

void TForm1::SetUpQueryLineEdit()
{
    // The box takes a pasted text of any length.
    ComboBox1->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    // Its list stays empty, so there is nothing to complete from; and Qt's
    // completer compares the box's whole text with every text it has seen
    // on each key, keeping them all: seconds a key, and growing, once a
    // long text is pasted. (The box gives each new line edit a completer.)
    ComboBox1->setCompleter(nullptr);
    // The line edit is what a screen reader follows inside the box: it
    // carries the box's name rather than none.
    ComboBox1->lineEdit()->setAccessibleName(Label2->text());
    // Its context menu converts the text between the scripts.
    ComboBox1->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ComboBox1->lineEdit(), &QWidget::customContextMenuRequested, this, &TForm1::ShowQueryBoxMenu);
}

void TForm1::ShowQueryBoxMenu(QPoint position)
{
    QLineEdit *box = ComboBox1->lineEdit();
    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    menu->addSeparator();
    // OpenCC's configurations: to simplified, to traditional, and to
    // Taiwan's standard with its own words (软件 軟體).
    const std::pair<QString, std::string> conversions[] = { { QStringLiteral("转为简体(&J)"), "t2s" },
        { QStringLiteral("转为繁体(&F)"), "s2t" }, { QStringLiteral("转为台湾正体(&W)"), "s2twp" } };
    for (const auto &[title, name] : conversions) {
        QAction *action = menu->addAction(title);
        action->setEnabled(!box->text().isEmpty() && !box->isReadOnly() && !converting_);
        connect(action, &QAction::triggered, this, [this, name = name] { ConvertQuery(name); });
    }
    menu->addSeparator();
    QAction *handwriting = menu->addAction(QStringLiteral("手写(&H)…"));
    handwriting->setShortcut(QKeySequence(kHandwritingKey));
    handwriting->setShortcutContext(Qt::WidgetShortcut); // shown; the window's shortcut does the rest
    connect(handwriting, &QAction::triggered, this, &TForm1::ShowHandwritingPad);
    QAction *radicals = menu->addAction(QStringLiteral("部首检字(&R)…"));
    radicals->setShortcut(QKeySequence(kRadicalIndexKey));
    radicals->setShortcutContext(Qt::WidgetShortcut);
    connect(radicals, &QAction::triggered, this, &TForm1::ShowRadicalIndex);
    QAction *asNames = menu->addAction(QStringLiteral("按姓名读(&N)"));
    asNames->setCheckable(true);
    asNames->setChecked(sink_->ReadAsNames());
    asNames->setToolTip(QStringLiteral("把查询里的每个名字当作人名读：姓按姓的读音（单 Shàn、曾 Zēng），复姓整体读"));
    connect(asNames, &QAction::toggled, this, &TForm1::ReadQueryAsNames);
    menu->exec(box->mapToGlobal(position));
}

void TForm1::ConvertQuery(const std::string &conversion)
{
    const travennic::ScriptConverter *converter = ChineseScripts::Instance().Converter(conversion);
    if (!converter) {
        QMessageBox::warning(this, SoftTitle, QStringLiteral("找不到 OpenCC 的转换数据，无法转换。"));
        return;
    }
    // OpenCC takes about half a second for a million characters: it
    // converts beside the window, which goes on answering, and the box
    // takes the result if it still holds the text that was converted.
    FinishConversion();
    converting_ = true;
    conversion_ = std::thread([this, converter, text = ComboBox1->lineEdit()->text()] {
        QString converted = QString::fromStdString(converter->Convert(text.toStdString()));
        QMetaObject::invokeMethod(
            this, [this, text, converted = std::move(converted)] { TakeConversion(text, converted); },
            Qt::QueuedConnection);
    });
}

void TForm1::TakeConversion(const QString &original, const QString &converted)
{
    FinishConversion();
    QLineEdit *box = ComboBox1->lineEdit();
    if (box->text() != original || converted == original || box->isReadOnly())
        return;
    // The whole text replaced in one edit, so that Ctrl+Z brings it back.
    box->selectAll();
    box->insert(converted);
}

void TForm1::FinishConversion()
{
    if (conversion_.joinable())
        conversion_.join();
    converting_ = false;
}

void TForm1::RenewQueryLineEdit()
{
    // The old line edit hands the focus on to the box; deleted so, it would
    // take the box's focus with it.
    ComboBox1->lineEdit()->setFocusProxy(nullptr);
    ComboBox1->setLineEdit(new QLineEdit);
    SetUpQueryLineEdit();
    queryBoxWatcher_->watchLineEdit();
    // The box passes its focus events on to its line edit, which then shows
    // its cursor; the new one has had none.
    if (ComboBox1->hasFocus()) {
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(ComboBox1->lineEdit(), &focusIn);
    }
}

void TForm1::CreateAboutPage()
{
    Label1 = MakeControl<QLabel>("Label1", TabSheet2, { 48, 128, 296, 19 });
    Label1->setWordWrap(true);
    Label1->setText(QString::fromUtf8(travennic::settings::PublisherName) + QLatin1Char(' ')
        + QString::fromUtf8(travennic::settings::PublisherAddress) + QStringLiteral("      我为人人 人人为我"));
    // A wrapping label grows downwards to show all of its text.
    Label1->resize(Label1->width(), std::max(Label1->height(), Label1->heightForWidth(Label1->width())));
}

void TForm1::CreatePageShortcuts()
{
    // Ctrl+Tab and Ctrl+PgDown show the next page, Ctrl+Shift+Tab and
    // Ctrl+PgUp the previous one, wherever the focus is in the window (the
    // tab widget itself answers them only while the focus is inside it).
    const auto showPage = [this](int step) {
        const int pages = PageControl1->count();
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + pages) % pages);
    };
    const std::pair<QKeyCombination, int> keys[] = { { Qt::CTRL | Qt::Key_Tab, 1 }, { Qt::CTRL | Qt::Key_PageDown, 1 },
        // Shift+Tab arrives as Backtab, with Shift held or not.
        { Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1 }, { Qt::CTRL | Qt::Key_Backtab, -1 },
        { Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1 }, { Qt::CTRL | Qt::Key_PageUp, -1 } };
    for (const auto &[combination, step] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(combination), this);
        connect(shortcut, &QShortcut::activated, this, [showPage, step = step] { showPage(step); });
    }
}

void TForm1::OfferStrokeOrder()
{
    // Ctrl+B (笔顺, bǐshùn) anywhere in the window, and the result view's
    // context menu for the line under the pointer. The window itself, and
    // the data file, wait until they are first asked for.
    auto *shortcut = new QShortcut(QKeySequence(kStrokeOrderKey), this);
    connect(shortcut, &QShortcut::activated, this, &TForm1::ShowStrokeOrder);
    connect(static_cast<PlainTextView *>(Memo_Info), &PlainTextView::contextMenuAboutToShow, this,
        [this](QMenu *menu, QPoint position) {
            AddStrokeOrderAction(menu, position);
            AddReadingStyleActions(menu);
        });
    Memo_Info->setToolTip(QStringLiteral("Ctrl+B：光标所在行汉字的笔顺；Ctrl+Shift+D：它的释义（右键菜单中也有）"));
    auto *handwriting = new QShortcut(QKeySequence(kHandwritingKey), this);
    connect(handwriting, &QShortcut::activated, this, &TForm1::ShowHandwritingPad);
    auto *radicals = new QShortcut(QKeySequence(kRadicalIndexKey), this);
    connect(radicals, &QShortcut::activated, this, &TForm1::ShowRadicalIndex);
}

void TForm1::InsertIntoQuery(const QString &character)
{
    // Where the query box's cursor is, as typed.
    QLineEdit *box = ComboBox1->lineEdit();
    if (!box->isReadOnly())
        box->insert(character);
}

void TForm1::ShowRadicalIndex()
{
    if (!radicalIndex_) {
        radicalIndex_ = new RadicalIndexWindow(this);
        connect(radicalIndex_, &RadicalIndexWindow::chosen, this, &TForm1::InsertIntoQuery);
    }
    radicalIndex_->show();
    radicalIndex_->raise();
    radicalIndex_->activateWindow();
}

void TForm1::ShowHandwritingPad()
{
    if (!handwritingPad_) {
        handwritingPad_ = new HandwritingPad(this);
        connect(handwritingPad_, &HandwritingPad::chosen, this, &TForm1::InsertIntoQuery);
        // Beside the query box, below it, where it hides no line of the
        // result view's first rows.
        const QPoint below = ComboBox1->mapToGlobal(QPoint(0, ComboBox1->height() + 8));
        handwritingPad_->move(below.x() + ComboBox1->width() / 2, below.y());
    }
    handwritingPad_->show();
    handwritingPad_->raise();
    handwritingPad_->activateWindow();
}

void TForm1::AddReadingStyleActions(QMenu *menu)
{
    // The lines in pinyin or in zhuyin, and their readings in the tone
    // colours, shown anew at once and kept for the next session.
    QAction *before = menu->actions().value(5); // after 笔顺, 释义, 生成字帖, 生成词汇表 and their separator
    auto *styles = new QActionGroup(menu);
    const std::pair<QString, bool> choices[]
        = { { QStringLiteral("拼音(&Y)"), false }, { QStringLiteral("注音符号(&Z)"), true } };
    for (const auto &[title, zhuyin] : choices) {
        auto *action = new QAction(title, styles);
        action->setCheckable(true);
        action->setChecked(sink_->Zhuyin() == zhuyin);
        connect(action, &QAction::triggered, this, [this, zhuyin = zhuyin] { ShowReadingsIn(zhuyin); });
        menu->insertAction(before, action);
    }
    auto *colours = new QMenu(QStringLiteral("声调颜色(&S)"), menu);
    auto *schemes = new QActionGroup(colours);
    for (const travennic::ToneColours &scheme : travennic::kToneColourSchemes) {
        QAction *action
            = colours->addAction(QString::fromUtf8(scheme.title.data(), static_cast<qsizetype>(scheme.title.size())));
        action->setCheckable(true);
        action->setChecked(sink_->ToneColours() == scheme.scheme);
        schemes->addAction(action);
        connect(action, &QAction::triggered, this, [this, chosen = scheme.scheme] { ShowToneColours(chosen); });
    }
    menu->insertMenu(before, colours);
    menu->insertSeparator(before);
}

void TForm1::ShowToneColours(travennic::ToneColourScheme scheme)
{
    if (sink_->ToneColours() == scheme)
        return;
    sink_->SetToneColours(scheme);
    Settings::SetToneColours(scheme);
    ShowResultsAnew();
}

void TForm1::ReadQueryAsNames(bool asNames)
{
    if (sink_->ReadAsNames() == asNames)
        return;
    sink_->SetReadAsNames(asNames);
    Settings::SetReadAsNames(asNames);
    ShowResultsAnew();
}

// A choice of how the lines look is shown at once where there are lines.
void TForm1::ShowResultsAnew()
{
    if (!Memo_Info->document()->isEmpty())
        Button_SearchClick();
}

void TForm1::ShowReadingsIn(bool zhuyin)
{
    if (sink_->Zhuyin() == zhuyin)
        return;
    sink_->SetZhuyin(zhuyin);
    Settings::SetZhuyin(zhuyin);
    ShowResultsAnew();
}

void TForm1::AddStrokeOrderAction(QMenu *menu, QPoint position)
{
    auto *action = new QAction(QStringLiteral("笔顺(&B)"), menu);
    action->setShortcut(QKeySequence(kStrokeOrderKey));
    // Shown in the menu; the window's own shortcut does the rest.
    action->setShortcutContext(Qt::WidgetShortcut);
    const QString line = Memo_Info->cursorForPosition(position).block().text();
    connect(action, &QAction::triggered, this, [this, line] { ShowStrokeOrderOf(line); });
    // A practice sheet of the whole query.
    auto *sheet = new QAction(QStringLiteral("生成字帖(&T)…"), menu);
    connect(
        sheet, &QAction::triggered, this, [this] { PracticeSheetDialog::MakeSheet(this, ComboBox1->currentText()); });
    auto *definition = new QAction(QStringLiteral("释义(&D)…"), menu);
    definition->setShortcut(QKeySequence(kDefinitionKey));
    definition->setShortcutContext(Qt::WidgetShortcut);
    const QTextBlock block = Memo_Info->cursorForPosition(position).block();
    connect(definition, &QAction::triggered, this, [this, block] { ShowDefinitionOf(block); });
    // The query's words with their readings and glosses, for flashcards.
    auto *vocabulary = new QAction(QStringLiteral("生成词汇表(&V)…"), menu);
    connect(vocabulary, &QAction::triggered, this, &TForm1::SaveVocabulary);
    QAction *first = menu->actions().value(0);
    menu->insertAction(first, action);
    menu->insertAction(first, definition);
    menu->insertAction(first, sheet);
    menu->insertAction(first, vocabulary);
    menu->insertSeparator(first);
}

QTextBlock TForm1::CurrentResultLine() const
{
    // Every result line ends with a line break, so after a query the cursor
    // rests on the empty line below the last: that line is the one meant.
    QTextBlock line = Memo_Info->textCursor().block();
    if (line.text().isEmpty() && line.previous().isValid())
        line = line.previous();
    return line;
}

void TForm1::ShowStrokeOrder()
{
    ShowStrokeOrderOf(CurrentResultLine().text());
}

void TForm1::OfferDefinitions()
{
    // Ctrl+Shift+D anywhere in the window, and the result view's menu; the
    // tooltips of its lines gloss the word each character stands in. The
    // dictionary waits until one of them first asks for it.
    glosses_ = std::make_unique<QueryGlosses>();
    auto *shortcut = new QShortcut(QKeySequence(kDefinitionKey), this);
    connect(shortcut, &QShortcut::activated, this, &TForm1::ShowDefinition);
    connect(Memo_Info, &QPlainTextEdit::cursorPositionChanged, this, &TForm1::FollowCursorInDefinition);
    static_cast<PlainTextView *>(Memo_Info)->SetLineToolTip([this](int block) { return GlossToolTip(block); });
}

void TForm1::ShowDefinition()
{
    ShowDefinitionOf(CurrentResultLine());
}

void TForm1::ShowDefinitionOf(const QTextBlock &line)
{
    if (definitionWindow_ == nullptr) {
        definitionWindow_ = new DefinitionWindow(*glosses_, this);
        connect(definitionWindow_, &DefinitionWindow::strokeOrderRequested, this, &TForm1::ShowStrokeOrderOf);
        connect(definitionWindow_, &DefinitionWindow::stepRequested, this, &TForm1::StepThroughResults);
        // Beside the main window, where it hides none of the result view:
        // on its right, or its left where the screen ends sooner.
        const QRect frame = frameGeometry();
        const int width = definitionWindow_->sizeHint().width();
        int left = frame.right() + 8;
        if (const QScreen *screen = this->screen(); screen && left + width > screen->availableGeometry().right())
            left = std::max(screen->availableGeometry().left(), frame.left() - 8 - width);
        definitionWindow_->move(left, frame.top());
    }
    const int index = line.isValid() ? line.blockNumber() : -1;
    definitionWindow_->ShowLine(sink_->ShownQuery(), index < 0 ? std::size_t(-1) : static_cast<std::size_t>(index),
        line.text(), { sink_->Zhuyin(), sink_->ToneColours() });
    definitionWindow_->show();
    definitionWindow_->raise();
    definitionWindow_->activateWindow();
}

void TForm1::FollowCursorInDefinition()
{
    // A run moves the cursor with every line it adds: the window shows the
    // cursor's line once the run is over, not each line on the way.
    if (definitionWindow_ == nullptr || !definitionWindow_->isVisible() || runner_.IsRunning())
        return;
    const QTextBlock line = CurrentResultLine();
    definitionWindow_->ShowLine(sink_->ShownQuery(), static_cast<std::size_t>(line.blockNumber()), line.text(),
        { sink_->Zhuyin(), sink_->ToneColours() });
}

void TForm1::StepThroughResults(int step)
{
    QTextCursor cursor = Memo_Info->textCursor();
    const QTextBlock line = CurrentResultLine();
    const QTextBlock next = step < 0 ? line.previous() : line.next();
    if (!next.isValid() || (step > 0 && next.text().isEmpty()))
        return;
    cursor.setPosition(next.position());
    Memo_Info->setTextCursor(cursor); // the window follows
}

QString TForm1::GlossToolTip(int block)
{
    const QString query = sink_->ShownQuery();
    if (block < 0 || query.isEmpty())
        return {};
    const std::optional<QueryGlosses::Word> word = glosses_->At(query, static_cast<std::size_t>(block));
    if (!word)
        return {};
    const travennic::WordGloss &part = word->Part();
    QStringList reading;
    for (const std::string &syllable : word->PartReadings())
        reading << QueryGlosses::Shown(syllable, sink_->Zhuyin());
    std::u32string shownWord = part.word;
    const std::string senses = part.Joined(kToolTipSenses);
    return QString::fromUcs4(shownWord.data(), static_cast<qsizetype>(shownWord.size())) + QStringLiteral("  ")
        + reading.join(QLatin1Char(' ')) + QStringLiteral("\n")
        + (senses.empty() ? QStringLiteral("（词典中没有这个词）") : QString::fromStdString(senses));
}

void TForm1::SaveVocabulary()
{
    // The query box's text: the query shown, or what has been typed since.
    VocabularyExport::Save(this, ComboBox1->currentText(), *glosses_, sink_->Zhuyin());
}

void TForm1::ShowStrokeOrderOf(const QString &line)
{
    if (strokeOrderWindow_ == nullptr)
        strokeOrderWindow_ = new StrokeOrderWindow(this);
    strokeOrderWindow_->ShowLine(line);
    strokeOrderWindow_->show();
    strokeOrderWindow_->raise();
    strokeOrderWindow_->activateWindow();
}

void TForm1::SetTabOrder()
{
    // Window: Button1, Button2, the pages, Button4; on the query page the
    // result view comes before the query box and its button.
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, PageControl1);
    setTabOrder(PageControl1, Memo_Info);
    setTabOrder(Memo_Info, ComboBox1);
    setTabOrder(ComboBox1, Button_Search);
    setTabOrder(Button_Search, Button4);
    StatusBar1->setFocusPolicy(Qt::NoFocus);
}

void TForm1::NameForAssistiveTechnology()
{
    // A screen reader names a control by its accessible name; where Qt would
    // take the contents or a caption that is not the control's own, the
    // window names it, in Chinese like everything else in it.
    Label2->setBuddy(ComboBox1);
    // The box keeps this name whatever it holds (see QueryBoxAccessible);
    // its text is its value.
    ComboBox1->setAccessibleName(Label2->text());
    ComboBox1->setAccessibleDescription(QStringLiteral("输入要查询的汉字"));
    Memo_Info->setAccessibleName(QStringLiteral("查询结果"));
    Memo_Info->setAccessibleDescription(GroupBox1->title().simplified());
    Memo_DB->setAccessibleName(QStringLiteral("内置字库"));
    GroupBox2->setAccessibleName(QStringLiteral("查询"));
    StatusBar1->setAccessibleName(QStringLiteral("状态栏"));
    PageControl1->setAccessibleName(QStringLiteral("页面"));
    // The tab bar's scroll buttons, named by Qt in English.
    for (const auto &[button, name] :
        { std::pair { "ScrollLeftButton", "向左滚动" }, { "ScrollRightButton", "向右滚动" } }) {
        if (auto *scroll = PageControl1->tabBar()->findChild<QToolButton *>(QLatin1String(button)))
            scroll->setAccessibleName(QString::fromUtf8(name));
    }
}

void TForm1::FormCreate()
{
    SoftId = QString::fromUtf8(travennic::settings::SoftId);
    SoftTitle = QString::fromUtf8(travennic::settings::SoftTitle);
    Form1->setWindowTitle(SoftTitle + Edit_SoftVer->text());
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), SoftTitle);
    StatusPanel0->setText(QStringLiteral("当前数据库版本:") + Edit_SoftVer->text() + QLatin1Char('.')
        + QString::number(travennic::CharacterTable::BuiltIn().Count()));
}

QString TForm1::SiteLink(const QString &path) const
{
    // The program's identity and version go with the link as they are, with
    // no separator and no encoding: the site reads them that way.
    return QString::fromUtf8(travennic::settings::SiteRoot) + path + SoftId + Edit_SoftVer->text();
}

void TForm1::DescribeLinkButtons()
{
    // Where a link button goes, before it is pressed: the exact link, for
    // the pointer and for a screen reader alike.
    for (const auto &[button, link] : { std::pair { Button2, UpdateLink() }, { Button4, MoreQueriesLink() } }) {
        const QString where = QStringLiteral("在浏览器中打开：\n") + link;
        button->setToolTip(where);
        button->setAccessibleDescription(where);
    }
}

QString TForm1::UpdateLink() const
{
    return SiteLink(QStringLiteral("/?qq="));
}

QString TForm1::MoreQueriesLink() const
{
    return SiteLink(QStringLiteral("/data/?qq="));
}

void TForm1::Button1Click()
{
    close();
}

void TForm1::OpenLink(const QString &link)
{
    if (QDesktopServices::openUrl(QUrl(link)))
        return;
    // Windows' shell tells the user itself when it cannot open a link;
    // elsewhere nothing would, so the window says which link it was, in
    // text that can be selected and copied into a browser.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return;
    QMessageBox box(QMessageBox::Warning, SoftTitle,
        QStringLiteral("无法打开以下链接，请复制到浏览器中打开：\n\n") + link, QMessageBox::Ok, this);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

void TForm1::Button2Click()
{
    OpenLink(UpdateLink());
}

void TForm1::Button4Click()
{
    OpenLink(MoreQueriesLink());
}

void TForm1::Button_SearchClick()
{
    if (!runner_.IsRunning())
        sink_->ClearStopRequest();
    runner_.Run(*sink_);
    // A superseded run returns after the newer one; either way, what is
    // still gathered belongs to the run that got to the end.
    if (runner_.IsRunning()) {
        sink_->FlushLines();
    } else {
        sink_->EndRuns();
        FollowCursorInDefinition();
    }
}

void TForm1::ComboBox1KeyPress()
{
    Button_Search->setDefault(true);
}

void TForm1::ComboBox1DblClick()
{
    ComboBox1->clear();
    // Setting the text, unlike deleting it, also empties the box's undo
    // history, which holds every text pasted into it.
    ComboBox1->setEditText(QString());
    // The history's storage stays as large as it ever grew (16 bytes for
    // each character pasted or deleted since the box was last emptied) for
    // as long as the line edit lives: the box gets a new one, once the old
    // one has finished handling the double-click.
    QMetaObject::invokeMethod(this, &TForm1::RenewQueryLineEdit, Qt::QueuedConnection);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A query run in progress stops at its next step; the program then ends
    // as soon as control is back in the event loop.
    if (runner_.IsRunning())
        sink_->RequestStop();
    QWidget::closeEvent(event);
}

QPoint TForm1::PlacementIn(const QRect &available) const
{
    // Centred where it fits. The window keeps its size, so on a screen too
    // small for it (a small one, or a large scale factor) it goes as far up
    // and left as needed to keep its title bar on the screen: the user can
    // still move it, and reach its buttons by the keyboard. (The frame's
    // size is not known yet; centring by the inside is off by half a title
    // bar at most.)
    const QSize frame = frameGeometry().size();
    const auto start = [](int low, int room, int length) { return length <= room ? low + (room - length) / 2 : low; };
    return { start(available.left(), available.width(), frame.width()),
        start(available.top(), available.height(), frame.height()) };
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    Button1->setFocus(Qt::ActiveWindowFocusReason);
}
