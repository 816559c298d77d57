// The main window: the query page, the About page, the status bar and the
// buttons along the bottom.
#pragma once

#include "QueryRun.h"
#include "ResultViewSink.h"
#include "ToneColours.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <thread>

class QComboBox;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QMenu;
class QueryBoxWatcher;
class QStatusBar;
class DefinitionWindow;
class HandwritingPad;
class QueryGlosses;
class RadicalIndexWindow;
class StrokeOrderWindow;
class QTabWidget;
class QTextBlock;

// The window's font at `pixelSize`, with stand-ins where it is not installed.
// The program sets it for the whole application: under a style sheet, a font
// set on the window alone does not reach its controls.
QFont WindowFont(int pixelSize);

// The program identifier sent with web links, and the title shown.
extern QString SoftId;
extern QString SoftTitle;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Controls, named as the program's users and tests know them.
    QStatusBar *StatusBar1;
    QLabel *StatusPanel0;
    QPushButton *Button1;
    QLineEdit *Edit_SoftVer;
    QPushButton *Button2;
    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QLabel *Label1;
    QGroupBox *GroupBox1;
    QPlainTextEdit *Memo_DB;
    QPlainTextEdit *Memo_Info;
    QGroupBox *GroupBox2;
    QComboBox *ComboBox1;
    QPushButton *Button_Search;
    QLabel *Label2;
    QPushButton *Button4;

    // The 笔顺 window, once it has been opened.
    StrokeOrderWindow *StrokeOrder() const { return strokeOrderWindow_; }
    // The 手写 pad, once it has been opened.
    HandwritingPad *Handwriting() const { return handwritingPad_; }
    RadicalIndexWindow *RadicalIndex() const { return radicalIndex_; }
    // The 释义 window, once it has been opened.
    DefinitionWindow *Definition() const { return definitionWindow_; }

    // The update link and the more-queries link, as the buttons open them.
    QString UpdateLink() const;
    QString MoreQueriesLink() const;

public slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button_SearchClick();
    void ComboBox1KeyPress();
    void Button4Click();
    void ComboBox1DblClick();
    // The 笔顺 window for the result view's current line.
    void ShowStrokeOrder();
    // The 手写 pad, whose characters go into the query box.
    void ShowHandwritingPad();
    // 部首检字, whose characters go into the query box too.
    void ShowRadicalIndex();
    // The 释义 window for the result view's current line.
    void ShowDefinition();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void CreateStatusBar();
    void CreatePages();
    void CreateQueryPage();
    void CreateAboutPage();
    void SetUpQueryLineEdit();
    void RenewQueryLineEdit();
    void CreatePageShortcuts();
    void OfferStrokeOrder();
    void AddStrokeOrderAction(QMenu *menu, QPoint position);
    void AddReadingStyleActions(QMenu *menu);
    void ShowReadingsIn(bool zhuyin);
    void ShowToneColours(travennic::ToneColourScheme scheme);
    void ReadQueryAsNames(bool asNames);
    void ShowResultsAnew();
    void InsertIntoQuery(const QString &character);
    void ShowQueryBoxMenu(QPoint position);
    void ConvertQuery(const std::string &conversion);
    void TakeConversion(const QString &original, const QString &converted);
    void FinishConversion();
    void ShowStrokeOrderOf(const QString &line);
    void OfferDefinitions();
    // The result view's current line: after a query the cursor rests on the
    // empty line below the last, and the last is meant.
    QTextBlock CurrentResultLine() const;
    void ShowDefinitionOf(const QTextBlock &line);
    void FollowCursorInDefinition();
    void StepThroughResults(int step);
    QString GlossToolTip(int block);
    void SaveVocabulary();
    void SetTabOrder();
    void NameForAssistiveTechnology();
    void DescribeLinkButtons();
    QString SiteLink(const QString &path) const;
    void OpenLink(const QString &link);
    QPoint PlacementIn(const QRect &available) const;

    std::unique_ptr<ResultViewSink> sink_;
    QueryBoxWatcher *queryBoxWatcher_ = nullptr;
    travennic::QueryRunner runner_;
    bool shownOnce_ = false;
    StrokeOrderWindow *strokeOrderWindow_ = nullptr;
    HandwritingPad *handwritingPad_ = nullptr;
    RadicalIndexWindow *radicalIndex_ = nullptr;
    std::unique_ptr<QueryGlosses> glosses_; // opens the dictionary when first asked
    DefinitionWindow *definitionWindow_ = nullptr;
    // The query box's text being converted between the scripts.
    std::thread conversion_;
    bool converting_ = false;
};

// The one main window, as long as it exists.
extern TForm1 *Form1;
