// The window: every control at its place, and the five commands.
#include "morvath/form1.h"

#include "composition.h"
#include "controls.h"
#include "layout.h"
#include "line.h"
#include "morvath/site.h"
#include "song_face.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QUrl>

#include <array>
#include <limits>

namespace morvath {
namespace {

using namespace layout;

QRect PixelRect(const Place& place) {
    return {Px(place.left), Px(place.top), Px(place.width), Px(place.height)};
}

const QColor kRed(255, 0, 0);

void SetTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// The fonts of the layout's faces, made once for the window. A caption is
// all in the Song face, so its font looks in no other face for a character:
// falling back would set up a second font engine for every size, a good
// part of the cost of starting. What is typed or pasted into a box may hold
// any character, so the boxes keep falling back to other faces.
class Fonts {
public:
    Fonts()
        : box_(SongFont(14.25, true)), large_(Caption(box_)),
          mediumBold_(Caption(SongFont(12, true))), medium_(Caption(SongFont(12, false))),
          smallBold_(Caption(SongFont(9, true))) {}

    const QFont& Box() const { return box_; }

    // Captions of the window's own face take no font of their own.
    void Give(QWidget* caption, Face face) const {
        switch (face) {
        case Face::Window:
            return;
        case Face::Large:
            return caption->setFont(large_);
        case Face::MediumBold:
            return caption->setFont(mediumBold_);
        case Face::Medium:
            return caption->setFont(medium_);
        case Face::SmallBold:
            return caption->setFont(smallBold_);
        }
    }

private:
    static QFont Caption(QFont font) {
        font.setStyleStrategy(QFont::NoFontMerging);
        return font;
    }

    QFont box_, large_, mediumBold_, medium_, smallBold_;
};

// Call once the label has its font: it takes its size from its text.
void PlaceLabel(QLabel* label, const Place& place) {
    label->setObjectName(QLatin1String(place.name));
    label->setTextFormat(Qt::PlainText);
    label->move(Px(place.left), Px(place.top));
    label->adjustSize();
}

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kTitlePrefix) + QLatin1String(site::HomePageHost));
    // Title, system menu, minimize and close; no maximize, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Px(kWidth), Px(kHeight));
    setFont(defaultFont());
    const Fonts fonts;

    for (int i = 0; i < kBoxCount; ++i) {
        auto* box = new PriceBox(this);
        box->setObjectName(QLatin1String(kBoxes[i].place.name));
        box->setFont(fonts.Box());
        box->setMaxLength(std::numeric_limits<int>::max()); // no limit on what may be typed
        box->setGeometry(PixelRect(kBoxes[i].place));
        if (i != kHighBox && i != kLowBox)
            box->setText(QStringLiteral("0"));
        else
            box->setRead(true);
        if (kBoxes[i].red)
            SetTextColor(box, QPalette::Text, kRed);
        boxes_[i] = box;
    }

    std::array<CommandButton*, kButtonCount> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ButtonRow& row = kButtons[i];
        auto* button = new CommandButton(QString::fromUtf8(row.caption), this);
        button->setObjectName(QLatin1String(row.place.name));
        fonts.Give(button, row.face);
        button->setAutoDefault(false);
        button->setGeometry(PixelRect(row.place));
        buttons[i] = button;
    }

    for (const LabelRow& row : kLabels) {
        auto* label = new QLabel(QString::fromUtf8(row.caption), this);
        fonts.Give(label, row.face);
        if (row.red)
            SetTextColor(label, QPalette::WindowText, kRed);
        // A screen reader names each box by the label beside it.
        if (row.buddy != kNoBox)
            label->setBuddy(boxes_[static_cast<std::size_t>(row.buddy)]);
        PlaceLabel(label, row.place);
    }

    auto* link = new ClickableLabel(QStringLiteral("更多内容  ") +
                                        QLatin1String(site::HomePageAddress) + QLatin1Char(' '),
                                    this);
    fonts.Give(link, Face::MediumBold);
    // The four-headed arrow, as the window was drawn: the line's only hint
    // that it can be clicked.
    link->setCursor(Qt::SizeAllCursor);
    PlaceLabel(link, kLinkLabel);
    auto* contact =
        new QLabel(QStringLiteral(" 客服    QQ：") + QLatin1String(site::ContactNumber), this);
    fonts.Give(contact, Face::MediumBold);
    PlaceLabel(contact, kContactLabel);

    for (const LineRow& row : kLines) {
        auto* line = new Line({Px(row.x1), Px(row.y1)}, {Px(row.x2), Px(row.y2)}, this);
        line->setObjectName(QLatin1String(row.name));
        if (row.red)
            line->setColor(kRed);
    }

    // Tab goes Command1, Command2, the inputs, the resistance column, Clear,
    // Exit, the support column, and round again.
    QList<QWidget*> chain{buttons[kSupportButton], buttons[kResistanceButton], boxes_[kHighBox],
                          boxes_[kLowBox]};
    for (int i = kResistanceTop; i < kResistanceTop + kColumnRows; ++i)
        chain.append(boxes_[i]);
    chain.append({buttons[kClearButton], buttons[kExitButton]});
    for (int i = kSupportTop; i < kSupportTop + kColumnRows; ++i)
        chain.append(boxes_[i]);
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    buttons[kSupportButton]->setFocus();

    connect(buttons[kSupportButton], &QPushButton::clicked, this, &Form1::calculateSupport);
    connect(buttons[kResistanceButton], &QPushButton::clicked, this, &Form1::calculateResistance);
    connect(buttons[kClearButton], &QPushButton::clicked, this, &Form1::clearBoxes);
    connect(buttons[kExitButton], &QPushButton::clicked, this, &Form1::exitProgram);
    connect(link, &ClickableLabel::clicked, this, &Form1::openHomePage);
}

QFont Form1::defaultFont() {
    return SongFont(9, false);
}

void Form1::calculateSupport() {
    calculate(kSupportTop, &SupportLevels);
}

void Form1::calculateResistance() {
    calculate(kResistanceTop, &ResistanceLevels);
}

void Form1::clearBoxes() {
    for (QLineEdit* box : boxes_)
        box->clear();
    EndComposition(this); // the boxes were emptied without it
}

void Form1::exitProgram() {
    QCoreApplication::exit(0);
}

void Form1::openHomePage() {
    if (QDesktopServices::openUrl(QUrl(QLatin1String(site::HomePageAddress))))
        return;
    CentredMessageBox box(QMessageBox::Warning,
                          QStringLiteral("无法打开网页浏览器。\n请手动访问 ") +
                              QLatin1String(site::HomePageAddress),
                          this);
    // So that the address can be copied into a browser by hand.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

void Form1::calculate(int topBox, Levels levels) {
    const std::string high = boxes_[kHighBox]->text().toStdString();
    const std::string low = boxes_[kLowBox]->text().toStdString();
    EndComposition(this); // the boxes were read without it
    LevelColumn column;
    try {
        column = levels(high, low, prices_, QLocale().decimalPoint().toStdString());
    } catch (const Overflow&) {
        CentredMessageBox(QMessageBox::Critical,
                          QStringLiteral("溢出：数值超出了可以计算的范围，没有写入任何结果。"),
                          this)
            .exec();
        return;
    }
    for (std::size_t row = 0; row < column.size(); ++row) {
        QLineEdit* box = boxes_[static_cast<std::size_t>(topBox) + row];
        box->setText(QString::fromStdString(column[row]));
        box->setCursorPosition(0); // show where the price begins, not where it ends
    }
}

} // namespace morvath
