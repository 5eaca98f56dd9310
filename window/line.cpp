#include "morvath/line.h"

#include <QPainter>

Line::Line(QPoint from, QPoint to, QWidget* parent) : QWidget(parent), from_(from), to_(to) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The widget is the line, one pixel across, so that it scales with the
    // screen. It covers both end points, so that lines meeting at a corner
    // close it.
    setGeometry(QRect(from, to).normalized());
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
