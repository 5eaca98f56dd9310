#include "morvath/line.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

Line::Line(QPoint from, QPoint to, QWidget* parent) : QWidget(parent), from_(from), to_(to) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The widget is the line, one pixel across, so that it scales with the
    // screen. Like a pen stroke, it stops short of its end point.
    const QPoint topLeft(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
    setGeometry(QRect(topLeft, QSize(std::max(std::abs(to.x() - from.x()), 1),
                                     std::max(std::abs(to.y() - from.y()), 1))));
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
