// The floor Morvath's start-up is measured against: the same window written
// the plain Qt way, with none of Morvath's own code. The same 21 labels, 16
// line edits, 4 buttons and 8 lines at the same places, with the same texts,
// in the same face, sizes and font settings, and the same window icon.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

// Every face of the window comes from here: one family with a serif fallback hint, unhinted, and
// the bold faces get one pixel of extra letter spacing.
QFont Song(qreal points, bool bold) {
    QFont font(QStringLiteral("AR PL SungtiL GB"));
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (bold)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

// Places one label with its top-left at (x, y), sized to its text; a label given no font takes the
// application font set in main.
void Label(QWidget* parent, const char* text, int x, int y, const QFont* font = nullptr,
           bool red = false) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    if (font)
        label->setFont(*font);
    if (red)
        label->setPalette([&] {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, Qt::red);
            return p;
        }());
    label->move(x, y);
    // The size comes from the text and the font, so the font has to be set before this call.
    label->adjustSize();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/morvath-48.png")));
    // Set before any widget exists, so every label without a face of its own is drawn at 9 points.
    app.setFont(Song(9, false));
    const QFont large = Song(14.25, true), mediumBold = Song(12, true), medium = Song(12, false),
                smallBold = Song(9, true);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Morvath— example.invalid"));
    window.setFixedSize(320, 475);

    // Top-left corners: first the high and low boxes in row y 48, then two columns of seven boxes
    // at x 80 and x 234, in rows 32 apart from y 152.
    const int boxes[16][2] = {{88, 48},   {240, 48},  {80, 152},  {80, 184},
                              {80, 216},  {80, 248},  {80, 280},  {80, 312},
                              {80, 344},  {234, 152}, {234, 184}, {234, 216},
                              {234, 248}, {234, 280}, {234, 312}, {234, 344}};
    for (int i = 0; i < 16; ++i) {
        auto* edit = new QLineEdit(&window);
        edit->setFont(large);
        // The high and low boxes are 57 wide and start empty; the level boxes are 71 wide and
        // start at "0".
        edit->setGeometry(boxes[i][0], boxes[i][1], i < 2 ? 57 : 71, 25);
        if (i >= 2)
            edit->setText(QStringLiteral("0"));
        // Entries 4 and 13, the boxes at (80, 216) and (234, 280), show their text in red.
        if (i == 4 || i == 13) {
            QPalette p = edit->palette();
            p.setColor(QPalette::Text, Qt::red);
            edit->setPalette(p);
        }
    }
    const struct {
        const char* text;
        QRect rect;
        const QFont* font;
    } buttons[] = {{"计算支撑", {80, 96, 73, 33}, &smallBold},
                   {"计算压力", {232, 96, 73, 33}, &smallBold},
                   {"清零", {56, 384, 81, 33}, &mediumBold},
                   {"退出", {168, 384, 89, 33}, &large}};
    // Each font pointer refers to a face declared above, which lives until exec returns.
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), &window);
        button->setFont(*b.font);
        button->setGeometry(b.rect);
    }

    Label(&window, "最高价", 24, 48, &large);
    Label(&window, "最低价", 176, 48, &large);
    const char* rows[] = {"回调起点",  "0.191支撑", "0.382支撑", "0.500支撑",
                          "0.618支撑", "0.809支撑", "1.0强支撑"};
    const char* rises[] = {"1.0强压力", "0.809压力", "0.618压力", "0.500压力",
                           "0.382压力", "0.191压力", "上涨起点"};
    // Row i stands at y = 152 + 32i, level with edit boxes i + 2 and i + 9; for i = 0 that is y
    // 152, level with (80, 152) and (234, 152).
    for (int i = 0; i < 7; ++i) {
        Label(&window, rows[i], 16, 152 + 32 * i);
        Label(&window, rises[i], 168, 152 + 32 * i);
    }
    Label(&window, "输入近期最高价最低价（最近波峰与波谷）", 0, 16, &mediumBold, true);
    Label(&window, "高位回跌", 8, 104, &medium);
    Label(&window, "低位反涨", 160, 104, &medium);
    Label(&window, "更多内容  https://example.invalid ", 8, 424, &mediumBold);
    Label(&window, " 客服    QQ：123456789", 16, 448, &mediumBold);

    // Lines are widgets one pixel thick. Four of them frame the level area: top and bottom at y
    // 144 and y 376, sides at x 8 and x 312 running 233 pixels from y 144.
    const QRect lines[] = {{8, 376, 305, 1},   {8, 144, 1, 233},  {8, 144, 305, 1},
                           {312, 144, 1, 233}, {96, 440, 177, 1}, {96, 464, 121, 1},
                           {8, 120, 65, 1},    {160, 120, 65, 1}};
    for (int i = 0; i < 8; ++i) {
        auto* line = new QWidget(&window);
        line->setGeometry(lines[i]);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window,
                   i == 4 || i == 5 ? QColor(Qt::red) : p.color(QPalette::WindowText));
        line->setPalette(p);
    }

    window.show();
    return app.exec();
}
