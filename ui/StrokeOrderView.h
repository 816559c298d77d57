// Draws a character's strokes on a practice grid: every stroke's outline in
// grey, the finished strokes in ink, the stroke under way growing along its
// median in red, and each stroke drawn so far numbered where the pen starts.
#pragma once

#include "StrokeOrder.h"

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QWidget>

#include <vector>

class StrokeOrderView : public QWidget
{
    Q_OBJECT

public:
    explicit StrokeOrderView(QWidget *parent = nullptr);

    void SetStrokes(const travennic::CharacterStrokes &strokes);
    // Strokes 1 to `finished` in ink; stroke finished + 1 drawn `along` of
    // its way (0 to 1).
    void SetProgress(int finished, double along);

    int StrokeCount() const { return static_cast<int>(outlines_.size()); }
    // Each median's length in grid units, for the pace of drawing.
    std::vector<double> MedianLengths() const;

    struct StrokeNumber {
        int number;
        QPointF at; // in the widget
    };
    // The numbers drawn now: one for each stroke begun.
    std::vector<StrokeNumber> VisibleNumbers() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTransform GridToWidget() const;
    void DrawPracticeGrid(QPainter &painter) const;
    void DrawStrokeUnderWay(QPainter &painter, int stroke) const;
    void DrawNumbers(QPainter &painter) const;

    // In the character's box on screen: x right, y down, 1024 units.
    std::vector<QPainterPath> outlines_;
    std::vector<QPolygonF> medians_;
    int finished_ = 0;
    double along_ = 0.0;
};
