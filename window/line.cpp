#include "line.h"

#include <QPainter>

#include <algorithm>

namespace morvath {

Line::Line(QPoint from, QPoint to, QWidget* parent) : QWidget(parent), from_(from), to_(to) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The widget is the line, one pixel across, so that it scales with the
    // screen. It covers both end points in whatever order they come, so that
    // lines meeting at a corner close it. (QRect::normalized() would not: it
    // moves reversed corners inward.)
    const QPoint topLeft(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
    const QPoint bottomRight(std::max(from.x(), to.x()), std::max(from.y(), to.y()));
    setGeometry(QRect(topLeft, bottomRight));
}

void Line::setColor(QColor color) {
    color_ = color;
    update();
}

QColor Line::color() const {
    return color_.value_or(palette().color(QPalette::WindowText));
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color());
}

} // namespace morvath
