// The calculator's one window.
#pragma once

#include "morvath/levels.h"

#include <QWidget>

class QLineEdit;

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

    using Levels = morvath::LevelColumn (*)(std::string_view, std::string_view,
                                            morvath::HeldPrices&, std::string_view);
    // Fills seven boxes from `firstBox` down, or reports an overflow and
    // writes none.
    void Calculate(int firstBox, Levels levels);

    QLineEdit* text_[16] = {}; // Text1 .. Text16
    morvath::HeldPrices prices_;
};
