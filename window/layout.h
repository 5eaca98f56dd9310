// Where every control of the window stands, in twips (15 to a pixel at 96
// dpi), as the window was drawn. write_places.cpp tells the shell tests
// from these tables where to click.
#pragma once

namespace morvath::layout {

// The titles the window and its message boxes go by: the window's is the
// program's name, an em dash straight after it, a blank, then the maker's
// host; a box's is the name alone.
constexpr char kTitlePrefix[] = "Morvath— ";
constexpr char kBoxTitle[] = "Morvath";

constexpr int kTwipsPerPixel = 15;
constexpr int kWidth = 4800, kHeight = 7125;

// Twips in pixels at 96 dpi (Qt scales pixels to the screen). Every place
// of the layout is a whole number of pixels.
constexpr int Px(int twips) {
    return twips / kTwipsPerPixel;
}

// The fonts the controls take: the window's own 9-point Song, or Song at a
// size and weight of the control's own.
enum class Face { Window, Large, MediumBold, Medium, SmallBold };

// A label takes its size from its text: its width and height here are those
// its text has in the GB2312 Song face, as the window was drawn, which the
// tests measure it by; the window does not use them.
struct Place {
    const char* name;
    int left, top, width, height;
};

struct BoxRow {
    Place place;
    bool red;
};

struct ButtonRow {
    Place place;
    const char* caption;
    Face face;
};

struct LabelRow {
    Place place;
    const char* caption;
    Face face;
    bool red;
    int buddy; // the box it names (its role below), or kNoBox
};

struct LineRow {
    const char* name;
    int x1, y1, x2, y2;
    bool red;
};

// The boxes by role, as indices of Text1 .. Text16.
constexpr int kHighBox = 0, kLowBox = 1;
constexpr int kSupportTop = 2, kResistanceTop = 9; // each column's rows from here down
constexpr int kColumnRows = 7;
constexpr int kBoxCount = 16;
constexpr int kNoBox = -1;

// The buttons by role, as indices of Command1 .. Command4.
constexpr int kSupportButton = 0, kResistanceButton = 1, kClearButton = 2, kExitButton = 3;
constexpr int kButtonCount = 4;

constexpr BoxRow kBoxes[kBoxCount] = {
    {{"Text1", 1320, 720, 855, 375}, false},    {{"Text2", 3600, 720, 855, 375}, false},
    {{"Text3", 1200, 2280, 1065, 375}, false},  {{"Text4", 1200, 2760, 1065, 375}, false},
    {{"Text5", 1200, 3240, 1065, 375}, true},   {{"Text6", 1200, 3720, 1065, 375}, false},
    {{"Text7", 1200, 4200, 1065, 375}, false},  {{"Text8", 1200, 4680, 1065, 375}, false},
    {{"Text9", 1200, 5160, 1065, 375}, false},  {{"Text10", 3510, 2280, 1065, 375}, false},
    {{"Text11", 3510, 2760, 1065, 375}, false}, {{"Text12", 3510, 3240, 1065, 375}, false},
    {{"Text13", 3510, 3720, 1065, 375}, false}, {{"Text14", 3510, 4200, 1065, 375}, true},
    {{"Text15", 3510, 4680, 1065, 375}, false}, {{"Text16", 3510, 5160, 1065, 375}, false},
};

constexpr ButtonRow kButtons[kButtonCount] = {
    {{"Command1", 1200, 1440, 1095, 495}, "计算支撑", Face::SmallBold},
    {{"Command2", 3480, 1440, 1095, 495}, "计算压力", Face::SmallBold},
    {{"Command3", 840, 5760, 1215, 495}, "清零", Face::MediumBold},
    {{"Command4", 2520, 5760, 1335, 495}, "退出", Face::Large},
};

constexpr LabelRow kLabels[] = {
    {{"Label1", 360, 720, 900, 285}, "最高价", Face::Large, false, kHighBox},
    {{"Label2", 2640, 720, 900, 285}, "最低价", Face::Large, false, kLowBox},
    {{"Label3", 240, 2280, 720, 180}, "回调起点", Face::Window, false, kSupportTop},
    {{"Label4", 240, 2760, 810, 180}, "0.191支撑", Face::Window, false, kSupportTop + 1},
    {{"Label5", 240, 3240, 810, 180}, "0.382支撑", Face::Window, false, kSupportTop + 2},
    {{"Label6", 240, 3720, 810, 180}, "0.500支撑", Face::Window, false, kSupportTop + 3},
    {{"Label7", 240, 4200, 810, 180}, "0.618支撑", Face::Window, false, kSupportTop + 4},
    {{"Label8", 240, 4680, 810, 180}, "0.809支撑", Face::Window, false, kSupportTop + 5},
    {{"Label9", 240, 5160, 810, 180}, "1.0强支撑", Face::Window, false, kSupportTop + 6},
    {{"Label10", 2520, 5160, 720, 180}, "上涨起点", Face::Window, false, kResistanceTop + 6},
    {{"Label11", 2520, 4680, 810, 180}, "0.191压力", Face::Window, false, kResistanceTop + 5},
    {{"Label12", 2520, 4200, 810, 180}, "0.382压力", Face::Window, false, kResistanceTop + 4},
    {{"Label13", 2520, 3720, 810, 180}, "0.500压力", Face::Window, false, kResistanceTop + 3},
    {{"Label14", 2520, 3240, 810, 180}, "0.618压力", Face::Window, false, kResistanceTop + 2},
    {{"Label15", 2520, 2760, 810, 180}, "0.809压力", Face::Window, false, kResistanceTop + 1},
    {{"Label16", 2520, 2280, 810, 180}, "1.0强压力", Face::Window, false, kResistanceTop},
    {{"Label17", 0, 240, 4845, 240},
     "输入近期最高价最低价（最近波峰与波谷）",
     Face::MediumBold,
     true,
     kNoBox},
    {{"Label18", 120, 1560, 960, 240}, "高位回跌", Face::Medium, false, kNoBox},
    {{"Label19", 2400, 1560, 960, 240}, "低位反涨", Face::Medium, false, kNoBox},
};

// The two lines at the foot carry the maker's constants.
constexpr Place kLinkLabel{"Label20", 120, 6360, 4125, 240};
constexpr Place kContactLabel{"Label21", 240, 6720, 2925, 240};

constexpr LineRow kLines[] = {
    {"Line1", 120, 5640, 4680, 5640, false},  // the results frame: bottom,
    {"Line2", 120, 5640, 120, 2160, false},   // left,
    {"Line3", 120, 2160, 4680, 2160, false},  // top,
    {"Line4", 4680, 5640, 4680, 2160, false}, // right
    {"Line5", 1440, 6600, 4080, 6600, true},  // under the address
    {"Line6", 1440, 6960, 3240, 6960, true},  // under the number
    {"Line7", 120, 1800, 1080, 1800, false},  // under Label18
    {"Line8", 2400, 1800, 3360, 1800, false}, // under Label19
};

} // namespace morvath::layout
