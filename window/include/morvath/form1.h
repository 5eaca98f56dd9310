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
    static QFont DefaultFont();

private:
    void CalculateSupport();
    void CalculateResistance();
    void ClearBoxes();
    void ExitProgram();
    void OpenHomePage();

    using Levels = LevelColumn (*)(std::string_view, std::string_view, HeldPrices&,
                                   std::string_view);
    // Fills a column's seven boxes from `topBox` down, or reports an
    // overflow and writes none.
    void Calculate(int topBox, Levels levels);

    std::array<QLineEdit*, 16> text_{}; // Text1 .. Text16
    HeldPrices prices_;
};

} // namespace morvath
