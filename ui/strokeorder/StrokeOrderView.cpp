/*
 * Paints strokes kept in a 1024-unit box, y down, and turns pointer input into paths in the same
 * units. The setters change state and ask for a repaint; paintEvent reads that state and maps the
 * box to the widget through GridToWidget, whose inverse brings input back. Playing and practice
 * share finished_, which is clamped to the strokes held, so SetStrokes has to come before
 * SetProgress or SetWritten. In practice a press, its moves and its release run through BeginPath,
 * ExtendPath and EndPath, which emits the path with y up.
 */
#include "StrokeOrderView.h"

#include "StrokeShapes.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#if QT_CONFIG(tabletevent)
#include <QTabletEvent>
#endif

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kBox = travennic::StrokeOrderGrid::Size;
// Wide enough that a median drawn with it fills its stroke's outline, which
// clips it to the stroke's shape.
constexpr double kPenWidth = 150.0;

const QColor kGridColour(0xE0, 0xA8, 0xA8);
const QColor kOutlineColour(0xDD, 0xDD, 0xDD);
const QColor kInkColour(0x20, 0x20, 0x20);
const QColor kPenColour(0xC0, 0x39, 0x2B);
// The learner's own pen, and how long a refused stroke stays in red.
constexpr double kWritingWidth = 28.0;
const QColor kWritingColour(0x1F, 0x3A, 0x93);
constexpr int kRejectedMs = 700;

// Sums the straight pieces; an empty line or a single point gives 0.
double Length(const QPolygonF &line)
{
    double length = 0.0;
    for (qsizetype i = 1; i < line.size(); ++i)
        length += QLineF(line[i - 1], line[i]).length();
    return length;
}

// The first `part` (0 to 1) of a polyline, by length.
QPolygonF FirstPart(const QPolygonF &line, double part)
{
    double left = Length(line) * part;
    QPolygonF result;
    if (line.isEmpty())
        return result;
    // A part of 0 still yields the starting point.
    result << line.front();
    for (qsizetype i = 1; i < line.size() && left > 0.0; ++i) {
        const QLineF piece(line[i - 1], line[i]);
        // A piece of no length is always taken here, so the division below never has a zero under
        // it.
        if (piece.length() <= left) {
            result << line[i];
            left -= piece.length();
        } else {
            // For pieces of 30 and 40 and a part of 0.5, 35 is to be covered: the first piece uses
            // 30, and the line ends 5/40 = 0.125 along the second.
            result << piece.pointAt(left / piece.length());
            left = 0.0;
        }
    }
    return result;
}

} // namespace

StrokeOrderView::StrokeOrderView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt then does not clear the background before painting, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    rejectedTimer_.setSingleShot(true);
    rejectedTimer_.setInterval(kRejectedMs);
    connect(&rejectedTimer_, &QTimer::timeout, this, [this] {
        rejected_.clear();
        update();
    });
}

QSize StrokeOrderView::sizeHint() const
{
    return { 320, 320 };
}

// Starts the new character with nothing drawn and drops a path under way. The practice mode and
// the ink of free writing are kept.
void StrokeOrderView::SetStrokes(const travennic::CharacterStrokes &strokes)
{
    outlines_.clear();
    medians_.clear();
    for (const travennic::Stroke &stroke : strokes) {
        outlines_.push_back(StrokeOutline(stroke));
        medians_.push_back(StrokeMedian(stroke));
    }
    finished_ = 0;
    along_ = 0.0;
    hint_ = false;
    path_.clear();
    drawing_ = false;
    update();
}

// Drops the path, the red stroke and the hint, which belong to the mode being left; the count of
// finished strokes stays until the next SetWritten or SetProgress.
void StrokeOrderView::SetPractice(Practice practice)
{
    practice_ = practice;
    drawing_ = false;
    path_.clear();
    rejected_.clear();
    hint_ = false;
    setCursor(practice == Practice::Off ? Qt::ArrowCursor : Qt::CrossCursor);
    update();
}

// Takes the box's units with y down, whereas strokeDrawn reports y up: a path from that signal
// needs its y turned over before it comes here.
void StrokeOrderView::SetInk(std::vector<QPolygonF> strokes)
{
    ink_ = std::move(strokes);
    update();
}

void StrokeOrderView::SetWritten(int written, bool hint)
{
    finished_ = std::clamp(written, 0, StrokeCount());
    // Cleared so that no half-drawn stroke from playing shows up when practice is switched off.
    along_ = 0.0;
    hint_ = hint;
    update();
}

void StrokeOrderView::ShowRejected()
{
    // Copies path_, so it has to be called from within strokeDrawn: EndPath clears the path as
    // soon as the signal returns. Starting the timer again gives a second refusal its full 700 ms.
    rejected_ = path_;
    rejectedTimer_.start();
    update();
}

QPointF StrokeOrderView::ToGrid(QPointF widgetPoint) const
{
    const QPointF inBox = GridToWidget().inverted().map(widgetPoint);
    // The box counts y down from its top edge and the grid counts up, so a grid y of Top is a box
    // y of 0. FromGrid makes the same turn in the other direction.
    return { inBox.x(), travennic::StrokeOrderGrid::Top - inBox.y() };
}

QPointF StrokeOrderView::FromGrid(QPointF gridPoint) const
{
    return GridToWidget().map(QPointF(gridPoint.x(), travennic::StrokeOrderGrid::Top - gridPoint.y()));
}

void StrokeOrderView::SetProgress(int finished, double along)
{
    // Clamping keeps finished_ usable against the stroke arrays, even when the progress given
    // belongs to a longer character.
    finished_ = std::clamp(finished, 0, StrokeCount());
    along_ = std::clamp(along, 0.0, 1.0);
    update();
}

// One entry for each stroke, in order, and 0 for an empty median: the form
// StrokeOrderPlayer::Reset takes.
std::vector<double> StrokeOrderView::MedianLengths() const
{
    std::vector<double> lengths;
    for (const QPolygonF &median : medians_)
        lengths.push_back(Length(median));
    return lengths;
}

QTransform StrokeOrderView::GridToWidget() const
{
    // The largest square that fits, centred, with a margin for the numbers.
    const double side = std::min(width(), height());
    // A number's circle reaches 8.5 pixels from its centre and its pen 0.6 more, so one centred on
    // the box's edge still fits within these 10.
    const double margin = 10.0;
    const double scale = (side - 2 * margin) / kBox;
    QTransform transform;
    // Translation is set before scale, so the offset is in pixels and not scaled. A widget of 400
    // by 320 has a side of 320: the box starts at (50, 10) and each unit is 300/1024 of a pixel.
    transform.translate((width() - side) / 2 + margin, (height() - side) / 2 + margin);
    transform.scale(scale, scale);
    return transform;
}

std::vector<StrokeOrderView::StrokeNumber> StrokeOrderView::VisibleNumbers() const
{
    std::vector<StrokeNumber> numbers;
    const QTransform toWidget = GridToWidget();
    // A stroke counts as begun once the pen has moved along it: 3 finished and 0.2 along number
    // four strokes, 3 and 0 number three. The minimum covers a finished character.
    const int begun = std::min(StrokeCount(), finished_ + (along_ > 0.0 ? 1 : 0));
    for (int i = 0; i < begun; ++i) {
        const QPolygonF &median = medians_[static_cast<std::size_t>(i)];
        if (!median.isEmpty())
            numbers.push_back({ i + 1, toWidget.map(median.front()) });
    }
    return numbers;
}

void StrokeOrderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Covers the strips beside the square too, as the opaque attribute requires.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn before the transform is set, so its line widths are in pixels and stay thin at any
    // size.
    DrawPracticeGrid(painter);

    painter.save();
    // From here to restore() coordinates and pen widths are in box units and grow with the widget.
    painter.setTransform(GridToWidget());
    if (practice_ != Practice::Off) {
        DrawPractice(painter);
        painter.restore();
        return;
    }
    painter.setPen(Qt::NoPen);
    // The stroke under way is filled grey with the rest, and its red part is then painted over it.
    for (int i = 0; i < StrokeCount(); ++i) {
        painter.setBrush(i < finished_ ? kInkColour : kOutlineColour);
        painter.drawPath(outlines_[static_cast<std::size_t>(i)]);
    }
    if (finished_ < StrokeCount() && along_ > 0.0)
        DrawStrokeUnderWay(painter, finished_);
    painter.restore();

    // After restore(), because the numbers are placed and sized in pixels; scaled with the box,
    // their digits would shrink in a small widget.
    DrawNumbers(painter);
}

// Expects the painter in box units. Later layers cover earlier ones: strokes, hint, free ink, the
// refused path and, on top, the path being drawn.
void StrokeOrderView::DrawPractice(QPainter &painter) const
{
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < StrokeCount(); ++i) {
        // Written strokes are in ink in each mode; the others show in Trace alone, and Recall and
        // Free skip them.
        if (i < finished_)
            painter.setBrush(kInkColour);
        else if (practice_ == Practice::Trace)
            painter.setBrush(kOutlineColour);
        else
            continue;
        painter.drawPath(outlines_[static_cast<std::size_t>(i)]);
    }
    if (hint_ && finished_ < StrokeCount())
        DrawHint(painter, finished_);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kInkColour, kWritingWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A tap leaves one point, which makes no line; drawn as a point with the round cap, it shows
    // as a dot.
    for (const QPolygonF &stroke : ink_)
        stroke.size() == 1 ? painter.drawPoint(stroke.front()) : painter.drawPolyline(stroke);
    painter.setPen(QPen(kPenColour, kWritingWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(rejected_);
    painter.setPen(QPen(kWritingColour, kWritingWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(path_);
}

void StrokeOrderView::DrawHint(QPainter &painter, int stroke) const
{
    // A dot where the pen goes down, the way the stroke runs in a dashed
    // line, and an arrowhead where it ends.
    const QPolygonF &median = medians_[static_cast<std::size_t>(stroke)];
    if (median.isEmpty())
        return;
    painter.setPen(QPen(kPenColour, 12.0, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(median);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPenColour);
    painter.drawEllipse(median.front(), 36.0, 36.0);
    // A single point has no direction, so the dot is the whole hint.
    if (median.size() < 2)
        return;
    const QLineF last(median[median.size() - 2], median.back());
    // Each barb is 70 units long and turned 155 degrees from the stroke's direction, which is 25
    // degrees off straight back. For a stroke ending rightwards they lie about 63 units behind the
    // tip and 30 above and below it.
    QLineF side = QLineF::fromPolar(70.0, last.angle() + 155.0).translated(median.back());
    const QPointF left = side.p2();
    side = QLineF::fromPolar(70.0, last.angle() - 155.0).translated(median.back());
    painter.drawPolygon(QPolygonF({ median.back(), left, side.p2() }));
}

void StrokeOrderView::mousePressEvent(QMouseEvent *event)
{
    if (practice_ != Practice::Off && event->button() == Qt::LeftButton)
        BeginPath(event->position());
    else
        QWidget::mousePressEvent(event);
}

void StrokeOrderView::mouseMoveEvent(QMouseEvent *event)
{
    if (drawing_)
        ExtendPath(event->position());
    else
        QWidget::mouseMoveEvent(event);
}

void StrokeOrderView::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button while the left one draws does not end the stroke. The release point
    // is added first, so the path reaches where the pen lifted.
    if (drawing_ && event->button() == Qt::LeftButton) {
        ExtendPath(event->position());
        EndPath();
    } else {
        QWidget::mouseReleaseEvent(event);
    }
}

#if QT_CONFIG(tabletevent)
// In practice the event is handled and accepted here; left ignored, it would return as a mouse
// event and feed the same stroke in a second time.
void StrokeOrderView::tabletEvent(QTabletEvent *event)
{
    if (practice_ == Practice::Off) {
        event->ignore(); // comes back as a mouse event
        return;
    }
    switch (event->type()) {
    case QEvent::TabletPress:
        BeginPath(event->position());
        break;
    case QEvent::TabletMove:
        // A pen hovering over the tablet also sends moves, which count only after a press.
        if (drawing_)
            ExtendPath(event->position());
        break;
    case QEvent::TabletRelease:
        if (drawing_) {
            ExtendPath(event->position());
            EndPath();
        }
        break;
    default:
        break;
    }
    event->accept();
}
#endif

// Starts the path with its first point, which ExtendPath relies on when it compares with the last
// one. A new stroke also removes the red one at once instead of waiting for the timer.
void StrokeOrderView::BeginPath(QPointF widgetPoint)
{
    drawing_ = true;
    rejected_.clear();
    rejectedTimer_.stop();
    // Kept in box units, so the path stays in place on the character if the widget is resized.
    path_ = { GridToWidget().inverted().map(widgetPoint) };
    update();
}

void StrokeOrderView::ExtendPath(QPointF widgetPoint)
{
    const QPointF inBox = GridToWidget().inverted().map(widgetPoint);
    // drawing_ is tested first because path_ may be empty when no stroke is under way, and back()
    // needs a point. Repeated positions are dropped.
    if (!drawing_ || inBox == path_.back())
        return;
    path_ << inBox;
    update();
}

void StrokeOrderView::EndPath()
{
    // Ended before the signal goes out, so a receiver that changes the strokes or the mode finds
    // no stroke under way.
    drawing_ = false;
    QPolygonF grid;
    for (const QPointF inBox : std::as_const(path_))
        grid << QPointF(inBox.x(), travennic::StrokeOrderGrid::Top - inBox.y());
    // The window judges it now, and may keep it in red (ShowRejected).
    emit strokeDrawn(grid);
    // Cleared after the signal, since ShowRejected copies it during the emit.
    path_.clear();
    update();
}

void StrokeOrderView::DrawPracticeGrid(QPainter &painter) const
{
    // The 米 grid of a practice sheet: the box, its middle lines and its
    // diagonals, on white.
    const QRectF box = GridToWidget().mapRect(QRectF(0, 0, kBox, kBox));
    painter.fillRect(box, Qt::white);
    QPen dashed(kGridColour, 1.0, Qt::DashLine);
    painter.setPen(dashed);
    painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    painter.setPen(QPen(kGridColour, 1.5));
    // Without this a brush left on the painter would fill the box over the lines just drawn.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

void StrokeOrderView::DrawStrokeUnderWay(QPainter &painter, int stroke) const
{
    const auto index = static_cast<std::size_t>(stroke);
    // Saved and restored so that the clip to this one outline does not cut what is painted next.
    painter.save();
    painter.setClipPath(outlines_[index]);
    painter.setPen(QPen(kPenColour, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The wide line starts at the median's first point and grows with along_, while the clip gives
    // it the stroke's edges.
    painter.drawPolyline(FirstPart(medians_[index], along_));
    painter.restore();
}

void StrokeOrderView::DrawNumbers(QPainter &painter) const
{
    QFont font = this->font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    const double radius = 8.5;
    for (const StrokeNumber &number : VisibleNumbers()) {
        // Centres the circle on the point where the pen starts; its 17 pixels leave room for
        // digits of an 11-pixel font.
        const QRectF circle(number.at - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        painter.setPen(QPen(kPenColour, 1.2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(circle);
        painter.drawText(circle, Qt::AlignCenter, QString::number(number.number));
    }
}
