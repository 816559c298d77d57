// 手写: a writing pad for a character one cannot type. The writer draws on
// the grid of the 笔顺 window with a mouse, a pen or a finger; after every
// stroke the ten likeliest characters are listed, each with its reading;
// choosing one (a click, Enter, or its number key 1 to 0) hands it on to
// be inserted into the query box and clears the pad for the next
// character. The recogniser reads the stroke-order data the first time the
// pad opens.
#pragma once

#include "HandwritingRecogniser.h"

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class QListView;
class QStandardItemModel;
class QPushButton;
class StrokeOrderView;

class HandwritingPad : public QDialog
{
    Q_OBJECT

public:
    explicit HandwritingPad(QWidget *parent = nullptr);
    ~HandwritingPad() override;

    StrokeOrderView *View;
    // The candidates, a list of items "1 中 zhōng", each with the character
    // under Qt::UserRole. (Qt for Windows is built without QListWidget.)
    QListView *Candidates;
    QStandardItemModel *CandidateModel;
    QPushButton *UndoButton;
    QPushButton *ClearButton;
    QPushButton *CloseButton;
    QLabel *MessageLabel;

    // Takes a stroke as the view hands it on (the data's grid, y up).
    void AddStroke(const QPolygonF &gridPath);
    void UndoStroke();
    void Clear();
    // Chooses candidate `index` (0 for the first).
    void Choose(int index);

signals:
    void chosen(const QString &character);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    const travennic::HandwritingRecogniser *Recogniser();
    void Recognise();

    std::vector<QPolygonF> strokes_; // in the box's units, y down
    std::unique_ptr<travennic::HandwritingRecogniser> recogniser_;
    bool tried_ = false;
};
