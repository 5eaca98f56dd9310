// A horizontal or vertical line one pixel across, between two points of its
// parent, in a colour of its own or the window-text colour.
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <optional>

namespace morvath {

class Line : public QWidget {
    Q_OBJECT

public:
    Line(QPoint from, QPoint to, QWidget* parent);

    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    void setColor(QColor color);
    QColor color() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_, to_;
    std::optional<QColor> color_;
};

} // namespace morvath
