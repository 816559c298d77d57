/*
 * Turns stroke data into Qt paths for drawing. Both shape functions pass their points through
 * BoxPoint, so outline and median share one coordinate system.
 */
#include "StrokeShapes.h"

QPointF BoxPoint(travennic::GridPoint point)
{
    // The grid's y grows upwards: a point at Top lands on 0, and lower points get larger values.
    return { static_cast<double>(point.x), static_cast<double>(travennic::StrokeOrderGrid::Top - point.y) };
}

QPainterPath StrokeOutline(const travennic::Stroke &stroke)
{
    using Kind = travennic::OutlineSegment::Kind;
    QPainterPath path(BoxPoint(stroke.start));
    for (const travennic::OutlineSegment &segment : stroke.outline) {
        const QPointF a = BoxPoint(segment.points[0]);
        switch (segment.kind) {
        case Kind::Line:
            path.lineTo(a);
            break;
        case Kind::Quadratic:
            // Control points come first, the end point last.
            path.quadTo(a, BoxPoint(segment.points[1]));
            break;
        case Kind::Cubic:
            path.cubicTo(a, BoxPoint(segment.points[1]), BoxPoint(segment.points[2]));
            break;
        }
    }
    path.closeSubpath();
    return path;
}

QPolygonF StrokeMedian(const travennic::Stroke &stroke)
{
    QPolygonF median;
    for (const travennic::GridPoint point : stroke.median)
        median << BoxPoint(point);
    return median;
}
