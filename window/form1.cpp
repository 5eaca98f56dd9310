// The window: every control at its place, and the five commands.
#include "morvath/form1.h"

#include "controls.h"
#include "morvath/line.h"
#include "morvath_site.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace {

// Layout is kept in twips, as the window was drawn: 15 twips to a pixel.
constexpr int Px(int twips) {
    return twips / 15;
}
QPoint At(int left, int top) {
    return {Px(left), Px(top)};
}

const QColor kRed(255, 0, 0);

// The Song faces the layout was drawn in or nearest to it, best first.
constexpr const char* kSongFaces[] = {
    "宋体", "SimSun", "NSimSun", "AR PL SungtiL GB", "Noto Serif CJK SC", "AR PL UMing CN"};

// Whether a face's name says it is a Song (Ming) face, in Chinese or English.
bool NamedLikeSong(const QString& family) {
    for (const char* word : {"宋", "明", "Song", "Sung", "Ming", "Serif"})
        if (family.contains(QString::fromUtf8(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// The Song face the layout was drawn in, or the nearest Song/Ming face
// installed, or else any face that covers Simplified Chinese, a Song face
// first. Looked up once, in the list of installed faces first: asking for a
// face that is not installed sends fontconfig through its substitution
// rules, the largest cost of starting up, so only a desktop that lists the
// faces under other names pays for it.
QString SongFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : kSongFaces)
            if (installed.contains(QString::fromUtf8(name)))
                return QString::fromUtf8(name);
        // The list names each face in the desktop's language (文鼎ＰＬ简报宋
        // under zh_CN for AR PL SungtiL GB); its other names are aliases,
        // which Qt resolves when asked for the family.
        for (const char* name : kSongFaces)
            if (QFontDatabase::hasFamily(QString::fromUtf8(name)))
                return QString::fromUtf8(name);
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        for (const QString& name : chinese)
            if (NamedLikeSong(name))
                return name;
        return chinese.isEmpty() ? QString() : chinese.first();
    }();
    return family;
}

QFont SongFont(qreal points, bool bold) {
    QFont font(SongFamily());
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Unhinted glyphs look the same at these sizes and load markedly faster.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Song faces have no bold of their own. Emboldened on a Chinese desktop,
    // each character grows one pixel wider, and the layout was drawn so.
    // Qt's engines embolden by less (FreeType not at all, DirectWrite by a
    // fraction of a pixel): the rest of the pixel is added as spacing.
    if (bold && !QFontDatabase::bold(font.family(), QStringLiteral("Bold"))) {
        QFont regular = font;
        regular.setBold(false);
        const QString han = QStringLiteral("宋");
        const qreal widened = QFontMetricsF(font).horizontalAdvance(han) -
                              QFontMetricsF(regular).horizontalAdvance(han);
        font.setLetterSpacing(QFont::AbsoluteSpacing, std::max<qreal>(0, 1 - widened));
    }
    return font;
}

void SetTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

struct BoxPlace {
    int left, top;
    const char* caption; // what a screen reader calls the box: its label
    bool red;
};

// Text1 .. Text16.
constexpr BoxPlace kBoxes[16] = {
    {1320, 720, "最高价", false},     {3600, 720, "最低价", false},
    {1200, 2280, "回调起点", false},  {1200, 2760, "0.191支撑", false},
    {1200, 3240, "0.382支撑", true},  {1200, 3720, "0.500支撑", false},
    {1200, 4200, "0.618支撑", false}, {1200, 4680, "0.809支撑", false},
    {1200, 5160, "1.0强支撑", false}, {3510, 2280, "1.0强压力", false},
    {3510, 2760, "0.809压力", false}, {3510, 3240, "0.618压力", false},
    {3510, 3720, "0.500压力", false}, {3510, 4200, "0.382压力", true},
    {3510, 4680, "0.191压力", false}, {3510, 5160, "上涨起点", false},
};

struct LabelPlace {
    int left, top;
    const char* caption;
};

// Label1 .. Label19; Label20 and Label21 carry the maker's constants.
constexpr LabelPlace kLabels[19] = {
    {360, 720, "最高价"},
    {2640, 720, "最低价"},
    {240, 2280, "回调起点"},
    {240, 2760, "0.191支撑"},
    {240, 3240, "0.382支撑"},
    {240, 3720, "0.500支撑"},
    {240, 4200, "0.618支撑"},
    {240, 4680, "0.809支撑"},
    {240, 5160, "1.0强支撑"},
    {2520, 5160, "上涨起点"},
    {2520, 4680, "0.191压力"},
    {2520, 4200, "0.382压力"},
    {2520, 3720, "0.500压力"},
    {2520, 3240, "0.618压力"},
    {2520, 2760, "0.809压力"},
    {2520, 2280, "1.0强压力"},
    {0, 240, "输入近期最高价最低价（最近波峰与波谷）"},
    {120, 1560, "高位回跌"},
    {2400, 1560, "低位反涨"},
};

struct LinePlace {
    int x1, y1, x2, y2;
    bool red;
};

constexpr LinePlace kLines[8] = {
    {120, 5640, 4680, 5640, false}, {120, 5640, 120, 2160, false},
    {120, 2160, 4680, 2160, false}, {4680, 5640, 4680, 2160, false},
    {1440, 6600, 4080, 6600, true}, {1440, 6960, 3240, 6960, true},
    {120, 1800, 1080, 1800, false}, {2400, 1800, 3360, 1800, false},
};

// Call once the label has its font: it takes its size from its text.
void PlaceLabel(QLabel* label, int number, int left, int top) {
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    label->setTextFormat(Qt::PlainText);
    label->move(At(left, top));
    label->adjustSize();
}

CommandButton* PlaceButton(QWidget* parent, int number, const char* caption, QRect twips,
                           const QFont& font) {
    auto* button = new CommandButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QStringLiteral("Command%1").arg(number));
    button->setAccessibleName(button->text());
    button->setFont(font);
    button->setAutoDefault(false);
    button->setGeometry(Px(twips.x()), Px(twips.y()), Px(twips.width()), Px(twips.height()));
    return button;
}

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Morvath— ") + QLatin1String(site::HomePageHost));
    // Title, system menu, minimize and close; no maximize, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Px(4800), Px(7125));
    // The window's own font, which Label3 .. Label16 take.
    setFont(DefaultFont());

    const QFont large = SongFont(14.25, true);
    const QFont mediumBold = SongFont(12, true);
    const QFont medium = SongFont(12, false);
    const QFont smallBold = SongFont(9, true);

    for (int i = 0; i < 16; ++i) {
        auto* box = new PriceBox(this);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setFont(large);
        box->setMaxLength(std::numeric_limits<int>::max()); // no limit on what may be typed
        box->setAccessibleName(QString::fromUtf8(kBoxes[i].caption));
        const bool input = i < 2;
        box->setGeometry(
            QRect(At(kBoxes[i].left, kBoxes[i].top), QSize(Px(input ? 855 : 1065), Px(375))));
        if (!input)
            box->setText(QStringLiteral("0"));
        if (kBoxes[i].red)
            SetTextColor(box, QPalette::Text, kRed);
        text_[i] = box;
    }

    auto* command1 = PlaceButton(this, 1, "计算支撑", {1200, 1440, 1095, 495}, smallBold);
    auto* command2 = PlaceButton(this, 2, "计算压力", {3480, 1440, 1095, 495}, smallBold);
    auto* command3 = PlaceButton(this, 3, "清零", {840, 5760, 1215, 495}, mediumBold);
    auto* command4 = PlaceButton(this, 4, "退出", {2520, 5760, 1335, 495}, large);

    for (int i = 0; i < 19; ++i) {
        const int number = i + 1;
        auto* label = new QLabel(QString::fromUtf8(kLabels[i].caption), this);
        if (number <= 2)
            label->setFont(large);
        else if (number == 17) {
            label->setFont(mediumBold);
            SetTextColor(label, QPalette::WindowText, kRed);
        } else if (number >= 18)
            label->setFont(medium); // Label3 .. Label16 keep the window's font
        PlaceLabel(label, number, kLabels[i].left, kLabels[i].top);
    }

    auto* link = new ClickableLabel(QStringLiteral("更多内容  ") +
                                        QLatin1String(site::HomePageAddress) + QLatin1Char(' '),
                                    this);
    link->setFont(mediumBold);
    link->setCursor(Qt::SizeAllCursor);
    PlaceLabel(link, 20, 120, 6360);
    auto* contact =
        new QLabel(QStringLiteral(" 客服    QQ：") + QLatin1String(site::ContactNumber), this);
    contact->setFont(mediumBold);
    PlaceLabel(contact, 21, 240, 6720);

    for (int i = 0; i < 8; ++i) {
        const LinePlace& l = kLines[i];
        auto* line = new Line(At(l.x1, l.y1), At(l.x2, l.y2), this);
        line->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        if (l.red)
            line->setColor(kRed);
    }

    // Tab goes Command1, Command2, the inputs, the resistance column, Clear,
    // Exit, the support column, and round again.
    QList<QWidget*> chain{command1, command2, text_[0], text_[1]};
    for (int i = 9; i < 16; ++i)
        chain.append(text_[i]);
    chain.append({command3, command4});
    for (int i = 2; i < 9; ++i)
        chain.append(text_[i]);
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    command1->setFocus();

    connect(command1, &QPushButton::clicked, this, &Form1::CalculateSupport);
    connect(command2, &QPushButton::clicked, this, &Form1::CalculateResistance);
    connect(command3, &QPushButton::clicked, this, &Form1::ClearBoxes);
    connect(command4, &QPushButton::clicked, this, &Form1::ExitProgram);
    connect(link, &ClickableLabel::clicked, this, &Form1::OpenHomePage);
}

QFont Form1::DefaultFont() {
    return SongFont(9, false);
}

void Form1::CalculateSupport() {
    Calculate(3, &morvath::SupportLevels);
}

void Form1::CalculateResistance() {
    Calculate(10, &morvath::ResistanceLevels);
}

void Form1::ClearBoxes() {
    for (QLineEdit* box : text_)
        box->clear();
}

void Form1::ExitProgram() {
    QCoreApplication::exit(0);
}

void Form1::OpenHomePage() {
    if (QDesktopServices::openUrl(QUrl(QLatin1String(site::HomePageAddress))))
        return;
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("无法打开网页浏览器。\n请手动访问 ") +
                        QLatin1String(site::HomePageAddress),
                    QMessageBox::Ok, this);
    // So that the address can be copied into a browser by hand.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

void Form1::Calculate(int firstBox, Levels levels) {
    morvath::LevelColumn column;
    try {
        column = levels(text_[0]->text().toStdString(), text_[1]->text().toStdString(), prices_,
                        QLocale().decimalPoint().toStdString());
    } catch (const morvath::Overflow&) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("溢出：数值超出了可以计算的范围，没有写入任何结果。"));
        return;
    }
    for (std::size_t row = 0; row < column.size(); ++row) {
        QLineEdit* box = text_[firstBox - 1 + static_cast<int>(row)];
        box->setText(QString::fromStdString(column[row]));
        box->setCursorPosition(0); // show where the price begins, not where it ends
    }
}
