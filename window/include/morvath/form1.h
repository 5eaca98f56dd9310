// The calculator's one window.
#pragma once

#include "morvath/levels.h"

#include <QWidget>

#include <array>

class QLineEdit;

namespace morvath {

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // The font a Chinese desktop gives a window's texts by default: 9-point
    // Song, or the nearest face installed.
    static QFont defaultFont();

private:
    void calculateSupport();
    void calculateResistance();
    void clearBoxes();
    void exitProgram();
    void openHomePage();

    using Levels = LevelColumn (*)(std::string_view, std::string_view, HeldPrices&,
                                   std::string_view);
    // Fills a column's seven boxes from `topBox` down, or reports an
    // overflow and writes none.
    void calculate(int topBox, Levels levels);

    std::array<QLineEdit*, 16> boxes_{}; // Text1 .. Text16
    // The window's HighPrice and LowPrice: the prices of the last
    // calculation, which each calculation sets and nothing reads back, as
    // the window has always held them (a clear leaves them as they are).
    HeldPrices prices_;
};

} // namespace morvath
