// The 笔顺 window: how the character of a result line is written, stroke
// by stroke, with play/pause and previous and next stroke; and 练习, where
// the learner writes it, stroke by stroke, over its grey outline (描红) or
// on the empty grid (默写), each stroke judged as it is drawn. The
// stroke-order data file is opened the first time this window needs it;
// without it, or without data for a character, the window says so.
#pragma once

#include "StrokeOrder.h"

#include <QDialog>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QShortcut;
class StrokeOrderPlayer;
class StrokeOrderView;
class StrokeQuiz;

class StrokeOrderWindow : public QDialog
{
    Q_OBJECT

public:
    explicit StrokeOrderWindow(QWidget *parent = nullptr);

    // Where the window looks for the data file, in turn: by default beside
    // the program, then in ../share/travennic.
    static QStringList DataFiles();
    static void SetDataFiles(const QStringList &paths);

    // Shows how the character a result line is about is written: the
    // line's table row key, or for a miss line its first character.
    void ShowLine(const QString &line);
    void ShowCharacter(char32_t character);

    StrokeOrderView *View;
    QLabel *CountLabel;
    QLabel *ProgressLabel;
    QLabel *MessageLabel;
    QPushButton *PreviousButton;
    QPushButton *PlayButton;
    QPushButton *NextButton;
    QComboBox *SpeedBox; // 慢, 中, 快
    QPushButton *PracticeButton;
    QPushButton *SheetButton;
    QPushButton *CloseButton;
    // Shown in practice only.
    QRadioButton *TraceButton;
    QRadioButton *RecallButton;
    QLabel *QuizLabel;
    QPushButton *AgainButton;

    bool IsPracticing() const;
    const StrokeQuiz *Quiz() const { return quiz_; }
    // The character's other forms (发: 繁体 發 髮), each a button that
    // shows its own strokes; hidden where it has none.
    QLabel *FormsLabel;
    QList<QPushButton *> FormButtons;

public slots:
    void SetPracticing(bool practicing);

protected:
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    void CreatePracticeControls();
    void JudgeStroke(const QPolygonF &gridPath);
    void ShowQuiz();
    void ShowStepping(bool enabled);
    void CreateShortcuts();
    const travennic::StrokeOrderData *Data();
    void ShowMessage(const QString &message);
    void ShowStrokes(const QString &name, int tableStrokes, const travennic::CharacterStrokes &strokes);
    void ShowProgress();
    void ShowForms(char32_t character);

    StrokeOrderPlayer *player_;
    StrokeQuiz *quiz_;
    QList<QShortcut *> stepKeys_;
    class QWidget *practiceRow_ = nullptr;
    travennic::CharacterStrokes strokes_;
    class QHBoxLayout *formsRow_ = nullptr;
    QString name_;
    bool opened_ = false;
    std::optional<travennic::StrokeOrderData> data_;
    QString dataError_;
};
