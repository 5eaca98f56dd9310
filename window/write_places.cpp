// Writes, for the shell tests, where the layout puts the window's controls:
// a file of bash assignments, so that a test clicks where the window is
// drawn. Built and run at build time, for the machine that builds.
// usage: write_places OUT_FILE
#include "layout.h"
#include "morvath/site.h"

#include <fstream>
#include <string_view>

namespace {

using namespace morvath::layout;

void Write(std::ofstream& out, const Place& place) {
    out << "    [" << place.name << "]=\"" << Px(place.left) << ' ' << Px(place.top) << ' '
        << Px(place.width) << ' ' << Px(place.height) << "\"\n";
}

bool Bold(Face face) {
    return face == Face::Large || face == Face::MediumBold || face == Face::SmallBold;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::ofstream out(argv[1]);
    out << "# Made by write_places from window/layout.h.\n"
           "# The window's client area in pixels at 96 DPI: width and height.\n"
           "MORVATH_WINDOW_SIZE=\""
        << Px(kWidth) << ' ' << Px(kHeight) << "\"\n";
    for (const LineRow& line : kLines)
        if (std::string_view(line.name) == "Line3")
            out << "# The top line of the results frame, in pixels from the top.\n"
                   "MORVATH_FRAME_TOP="
                << Px(line.y1) << '\n';
    out << "# The titles of the window and of its message boxes.\n"
           "MORVATH_TITLE=\""
        << kTitlePrefix << morvath::site::HomePageHost << "\"\n"
        << "MORVATH_BOX_TITLE=\"" << kBoxTitle << "\"\n";
    out << "# The captions in bold, all in the Song face's made-up bold.\n"
           "MORVATH_BOLD_CAPTIONS=(";
    for (const ButtonRow& row : kButtons)
        out << ' ' << row.place.name;
    for (const LabelRow& row : kLabels)
        if (Bold(row.face))
            out << ' ' << row.place.name;
    out << ' ' << kLinkLabel.name << ' ' << kContactLabel.name << " )\n";
    out << "# Each control's left, top, width and height in pixels (a label's, its\n"
           "# text's as the window was drawn).\n"
           "declare -gA MORVATH_PLACES=(\n";
    for (const BoxRow& row : kBoxes)
        Write(out, row.place);
    for (const ButtonRow& row : kButtons)
        Write(out, row.place);
    for (const LabelRow& row : kLabels)
        Write(out, row.place);
    Write(out, kLinkLabel);
    Write(out, kContactLabel);
    out << ")\n";
    return out ? 0 : 1;
}
