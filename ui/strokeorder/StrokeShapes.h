// A character's strokes as Qt paths, in its 1024-unit box with y down (the
// box of StrokeOrderGrid turned the way screens and pages are drawn).
#pragma once

#include "StrokeOrder.h"

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>

QPointF BoxPoint(travennic::GridPoint point);
QPainterPath StrokeOutline(const travennic::Stroke &stroke);
QPolygonF StrokeMedian(const travennic::Stroke &stroke);
