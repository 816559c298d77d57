// Draws a character's strokes on a practice grid: every stroke's outline in
// grey, the finished strokes in ink, the stroke under way growing along its
// median in red, and each stroke drawn so far numbered where the pen starts.
//
// In practice the learner writes on it instead, with a mouse, a pen or a
// finger (whose touches Qt hands on as mouse presses): the path shows as
// it is drawn and is handed on as a stroke when the pen lifts. The strokes
// written so far are in ink; the others in grey to write over (Trace) or
// not at all (Recall). Free writing (Free, the 手写 pad) shows the writer's
// own strokes in ink, whatever they are (SetInk).
#pragma once

#include "StrokeOrder.h"

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QTimer>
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

    enum class Practice { Off, Trace, Recall, Free };
    void SetPractice(Practice practice);
    Practice CurrentPractice() const { return practice_; }
    // In practice: strokes 1 to `written` in ink; with `hint`, where the
    // next one starts and which way it goes.
    void SetWritten(int written, bool hint);
    // Free writing: the strokes written so far, in the box's units (x
    // right, y down, 1024 a side), in ink.
    void SetInk(std::vector<QPolygonF> strokes);
    // The path just drawn, in red for a moment: it was not the stroke.
    void ShowRejected();
    bool ShowsRejected() const { return !rejected_.isEmpty(); }

    // Between the widget's pixels and the data's grid (y up).
    QPointF ToGrid(QPointF widgetPoint) const;
    QPointF FromGrid(QPointF gridPoint) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

signals:
    // A stroke the learner drew in practice, on the data's grid (y up).
    void strokeDrawn(const QPolygonF &gridPath);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
#if QT_CONFIG(tabletevent) // (Qt for Windows is built without it)
    void tabletEvent(QTabletEvent *event) override;
#endif

private:
    void BeginPath(QPointF widgetPoint);
    void ExtendPath(QPointF widgetPoint);
    void EndPath();
    void DrawPractice(QPainter &painter) const;
    void DrawHint(QPainter &painter, int stroke) const;

    QTransform GridToWidget() const;
    void DrawPracticeGrid(QPainter &painter) const;
    void DrawStrokeUnderWay(QPainter &painter, int stroke) const;
    void DrawNumbers(QPainter &painter) const;

    // In the character's box on screen: x right, y down, 1024 units.
    std::vector<QPainterPath> outlines_;
    std::vector<QPolygonF> medians_;
    int finished_ = 0;
    double along_ = 0.0;

    Practice practice_ = Practice::Off;
    bool hint_ = false;
    bool drawing_ = false;
    QPolygonF path_; // being drawn, in the box's units
    QPolygonF rejected_;
    std::vector<QPolygonF> ink_;
    QTimer rejectedTimer_;
};
