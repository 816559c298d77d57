/*
 * Fills a dialog that explains one result line at a time. ShowLine drives it: it reduces the line
 * to a single character, then draws on Facts for the strokes, readings and other forms, on
 * WordSection for the word around it in the query, and on ReadingsSection for its dictionary
 * entries. The two sections return HTML, so plain text is escaped on its way into them. The step
 * and stroke order buttons only emit signals; the window shows another line only when ShowLine is
 * called again.
 */
#include "DefinitionWindow.h"

#include "ChineseScripts.h"
#include "Pinyin.h"
#include "QueryGlosses.h"
#include "RowFields.h"
#include "Utf8.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Senses shown of a reading of the character; the rest are one click away
// in the query tool's --define.
constexpr std::size_t kMostSenses = 12;

QString FromUtf32(std::u32string_view text)
{
    std::string utf8;
    travennic::AppendUtf8(utf8, text);
    return QString::fromStdString(utf8);
}

// A reading as the lines show it, each syllable in its tone's colour.
QString ColouredReading(const std::vector<QString> &syllables, travennic::ToneColourScheme scheme)
{
    QStringList parts;
    for (const QString &syllable : syllables) {
        const std::string_view colour
            = travennic::ToneColour(scheme, travennic::ToneOfShownSyllable(syllable.toStdU16String()));
        // An empty colour means the syllable goes out as plain text, with no span. The colour is a
        // view with no promised terminating zero, so its size is passed along. Both values go into
        // one arg call, which fills the two places in one pass and never reads a % inside a value
        // as a place marker.
        parts << (colour.empty() ? syllable.toHtmlEscaped()
                                 : QStringLiteral("<span style=\"color:%1\">%2</span>")
                                       .arg(QString::fromLatin1(colour.data(), static_cast<qsizetype>(colour.size())),
                                           syllable.toHtmlEscaped()));
    }
    return parts.join(QLatin1Char(' '));
}

QString SensesList(const std::vector<std::string> &senses)
{
    QStringList items;
    // The number is filled in first: digits hold no place marker, so a "%1" or "%2" inside a sense
    // stays as written.
    for (std::size_t i = 0; i < senses.size() && i < kMostSenses; ++i)
        items << QStringLiteral("%1. %2").arg(i + 1).arg(QString::fromStdString(senses[i]).toHtmlEscaped());
    // Exactly 12 senses are listed without the dots; 13 give the first 12 and then the dots.
    if (senses.size() > kMostSenses)
        items << QStringLiteral("……");
    return items.join(QStringLiteral("　"));
}

} // namespace

DefinitionWindow::DefinitionWindow(QueryGlosses &glosses, QWidget *parent)
    : QDialog(parent)
    , glosses_(glosses)
{
    setWindowTitle(QStringLiteral("释义"));
    setObjectName(QStringLiteral("DefinitionWindow"));
    CharacterLabel = new QLabel(this);
    CharacterLabel->setObjectName(QStringLiteral("CharacterLabel"));
    QFont large = CharacterLabel->font();
    large.setPixelSize(72);
    CharacterLabel->setFont(large);
    CharacterLabel->setAlignment(Qt::AlignCenter);
    CharacterLabel->setMinimumWidth(110);
    CharacterLabel->setAccessibleName(QStringLiteral("汉字"));
    FactsLabel = new QLabel(this);
    FactsLabel->setObjectName(QStringLiteral("FactsLabel"));
    FactsLabel->setWordWrap(true);
    FactsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SensesView = new QTextBrowser(this);
    SensesView->setObjectName(QStringLiteral("SensesView"));
    // Otherwise a click on a link would make the browser load it in place of the text ShowLine has
    // set.
    SensesView->setOpenLinks(false);
    SensesView->setAccessibleName(QStringLiteral("释义"));
    // A screen reader's user reaches the text with Tab and reads it with
    // the arrow keys.
    SensesView->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    SensesView->setMinimumSize(440, 260);

    PreviousButton = new QPushButton(QStringLiteral("上一个字(&P)"), this);
    NextButton = new QPushButton(QStringLiteral("下一个字(&N)"), this);
    StrokeOrderButton = new QPushButton(QStringLiteral("笔顺(&B)"), this);
    CloseButton = new QPushButton(QStringLiteral("关闭"), this);
    PreviousButton->setToolTip(QStringLiteral("查询结果中的上一行"));
    NextButton->setToolTip(QStringLiteral("查询结果中的下一行"));
    // Push buttons in a QDialog are auto-default, so Enter pressed elsewhere in the window would
    // click one of them.
    for (QPushButton *button : { PreviousButton, NextButton, StrokeOrderButton, CloseButton })
        button->setAutoDefault(false);
    connect(PreviousButton, &QPushButton::clicked, this, [this] { emit stepRequested(-1); });
    connect(NextButton, &QPushButton::clicked, this, [this] { emit stepRequested(1); });
    // line_ is read at the time of the click, so the signal carries the line shown last.
    connect(StrokeOrderButton, &QPushButton::clicked, this, [this] { emit strokeOrderRequested(line_); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto *top = new QHBoxLayout;
    top->addWidget(CharacterLabel);
    top->addWidget(FactsLabel, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(PreviousButton);
    buttons->addWidget(NextButton);
    buttons->addStretch(1);
    buttons->addWidget(StrokeOrderButton);
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SensesView, 1);
    layout->addLayout(buttons);
    setTabOrder(SensesView, PreviousButton);
    setTabOrder(PreviousButton, NextButton);
    setTabOrder(NextButton, StrokeOrderButton);
    setTabOrder(StrokeOrderButton, CloseButton);
}

// Replaces everything the window shows. `index` counts code points, as QueryGlosses::At does, not
// the UTF-16 units of `query`; a character outside the basic plane would otherwise shift all those
// after it.
void DefinitionWindow::ShowLine(const QString &query, std::size_t index, const QString &line, Look look)
{
    // Kept before the line is checked, so the stroke order button sends this line even when no
    // character is found in it.
    line_ = line;
    const std::u16string text = line.toStdU16String();
    // The key is a view, so the text it was taken from stays in a named local for as long as the
    // key is used.
    const std::u16string_view key = travennic::RowKey(text);
    // A line without a key is taken whole, less the space around it: " 好 " still gives 好.
    const QString name
        = key.empty() ? line.trimmed() : QString::fromUtf16(key.data(), static_cast<qsizetype>(key.size()));
    // Counted in code points, so a character stored as a surrogate pair counts as one. An empty
    // line gives 0 and a two-character word 2; both lead to the hint below, with the labels
    // cleared so that nothing of the former line remains.
    const QList<uint> characters = name.toUcs4();
    if (characters.size() != 1) {
        setWindowTitle(QStringLiteral("释义"));
        CharacterLabel->clear();
        FactsLabel->clear();
        SensesView->setPlainText(QStringLiteral("查询结果中没有选中的汉字：请先查询，再把光标移到要看释义的那一行。"));
        SensesView->setAccessibleDescription(SensesView->toPlainText());
        return;
    }
    const char32_t character = characters.front();
    setWindowTitle(QStringLiteral("释义 — ") + name);
    CharacterLabel->setText(name);
    FactsLabel->setText(Facts(line, character));
    QString html;
    // Only the senses depend on the dictionary. The character and its facts are already set by now
    // and stay visible without it.
    if (!glosses_.Glosses()) {
        html = QStringLiteral("<p>%1</p><p>没有词典，释义无法显示；程序的其他部分照常可用。</p>")
                   .arg(glosses_.Problem().toHtmlEscaped());
    } else {
        // WordSection may come back empty, which leaves the character's own readings alone on
        // show.
        html = WordSection(query, index, look) + ReadingsSection(character, look);
    }
    SensesView->setHtml(html);
    // What a screen reader says of the window follows what it shows.
    const QString summary
        = name + QStringLiteral("：") + FactsLabel->text() + QStringLiteral("。") + SensesView->toPlainText();
    SensesView->setAccessibleDescription(summary);
    setAccessibleDescription(summary);
}

// Works from the text of the line and the script tables and never asks for the dictionary, so
// ShowLine can call it before it knows whether there is one.
QString DefinitionWindow::Facts(const QString &line, char32_t character) const
{
    const std::u16string text = line.toStdU16String();
    const travennic::RowFields row = travennic::ParseRow(text);
    QStringList facts;
    // A stroke count of zero stands for a character without data, and its readings are then not
    // looked at.
    if (row.strokes > 0) {
        facts << QStringLiteral("%1 画").arg(row.strokes);
        QStringList readings;
        for (const std::u16string_view reading : row.readings)
            readings << QString::fromUtf16(reading.data(), static_cast<qsizetype>(reading.size()));
        facts << QStringLiteral("读音：") + readings.join(QStringLiteral("，"));
    } else {
        facts << QStringLiteral("字库中没有这个字");
    }
    // The two lists are tested separately, so a character with both kinds of other form gets both
    // facts, and one with neither gets none.
    const ChineseScripts::Forms forms = ChineseScripts::Instance().OtherForms(character);
    const auto listed = [](const std::vector<char32_t> &others) {
        QStringList written;
        // The length of 1 is needed: a lone code point has no terminating zero after it.
        for (const char32_t other : others)
            written << QString::fromUcs4(&other, 1);
        return written.join(QLatin1Char(' '));
    };
    if (!forms.traditional.empty())
        facts << QStringLiteral("繁体：") + listed(forms.traditional);
    if (!forms.simplified.empty())
        facts << QStringLiteral("简体：") + listed(forms.simplified);
    return facts.join(QStringLiteral("；"));
}

// Returns an empty string when the query has no word at `index` or the data for context is absent,
// so the heading disappears along with the section.
QString DefinitionWindow::WordSection(const QString &query, std::size_t index, Look look) const
{
    const std::optional<QueryGlosses::Word> word = glosses_.At(query, index);
    if (!word)
        return {};
    // A reference into `word`, which therefore has to live until the end of the method.
    const travennic::WordGloss &part = word->Part();
    std::vector<QString> syllables;
    for (const std::string &reading : word->PartReadings())
        syllables.push_back(QueryGlosses::Shown(reading, look.zhuyin));
    QString html = QStringLiteral("<h3>在查询中：%1　%2</h3>")
                       .arg(FromUtf32(part.word).toHtmlEscaped(), ColouredReading(syllables, look.colours));
    // For 行 in 银行行长 the heading names the part, such as 银行, and this line adds the longer word it
    // was taken from. When the part is the whole word the line is left out.
    if (part.word != word->text)
        html += QStringLiteral("<p>（“%1”的一部分）</p>").arg(FromUtf32(word->text).toHtmlEscaped());
    // No senses at all is taken to mean that the dictionary lacks the word; the heading with the
    // reading in context is still shown.
    const std::string senses = part.Joined(kMostSenses);
    html += senses.empty() ? QStringLiteral("<p>词典中没有这个词。</p>")
                           : QStringLiteral("<p>%1</p>").arg(QString::fromStdString(senses).toHtmlEscaped());
    return html;
}

// Needs an open dictionary: the result of Glosses() is used without a check, so ShowLine calls
// this only after testing it.
QString DefinitionWindow::ReadingsSection(char32_t character, Look look) const
{
    const std::vector<travennic::GlossEntry> entries = glosses_.Glosses()->Entries(std::u32string(1, character));
    const QString name = QString::fromUcs4(&character, 1);
    QString html = QStringLiteral("<h3>“%1”的读音和释义</h3>").arg(name.toHtmlEscaped());
    if (entries.empty())
        return html + QStringLiteral("<p>词典中没有这个字。</p>");
    // Each entry becomes a paragraph of its own, in the order the dictionary returns them.
    for (const travennic::GlossEntry &entry : entries) {
        std::vector<QString> syllables;
        for (std::size_t i = 0; i < entry.syllables.size(); ++i)
            syllables.push_back(QueryGlosses::Shown(entry.WrittenSyllable(i), look.zhuyin));
        QString labels;
        if (entry.source == travennic::GlossSource::Unihan)
            labels += QStringLiteral("（Unihan 的释义）");
        if (entry.name)
            labels += QStringLiteral("（专名）");
        // Picks the form that is not the one on show. For an entry 發/发, a window on 发 finds it as
        // the simplified form and takes 發; a window on 發 takes 发.
        const std::u32string other
            = entry.simplified == std::u32string(1, character) ? entry.traditional : entry.simplified;
        // Where both forms are the same, as in 好/好, the form picked is the character itself and no
        // label is added.
        if (other != std::u32string(1, character))
            labels += QStringLiteral("（%1）").arg(FromUtf32(other).toHtmlEscaped());
        // The reading and the labels are HTML already and must not be escaped again; SensesList
        // escapes each sense itself.
        html += QStringLiteral("<p><b>%1</b>%2　%3</p>")
                    .arg(ColouredReading(syllables, look.colours), labels, SensesList(entry.senses));
    }
    return html;
}
