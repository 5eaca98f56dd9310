// Writes, for the shell tests, where the layout puts the window's controls:
// a file of bash assignments, so that a test clicks where the window is
// drawn. Built and run at build time, for the machine that builds.
// usage: write_places OUT_FILE
#include "layout.h"

#include <fstream>
#include <string_view>

namespace {

using namespace morvath::layout;

void Write(std::ofstream& out, const Place& place) {
    out << "    [" << place.name << "]=\"" << Px(place.left) << ' ' << Px(place.top) << ' '
        << Px(place.width) << ' ' << Px(place.height) << "\"\n";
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
    out << "# Each control's left, top, width and height in pixels (width and height\n"
           "# 0 where the control takes its size from its text).\n"
           "declare -A MORVATH_PLACES=(\n";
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
