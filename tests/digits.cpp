// For the digits test: reads "HIGH LOW" price pairs, a line each, from its
// standard input and writes both columns of each, the support column then
// the resistance column, fourteen texts on a line ("overflow" for a pair
// that overflows). tests/digits_reference.py says what they must be.
#include "morvath/levels.h"

#include <iostream>
#include <sstream>
#include <string>

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        std::string high, low;
        fields >> high >> low;
        morvath::HeldPrices held;
        try {
            const morvath::LevelColumn support = morvath::SupportLevels(high, low, held);
            const morvath::LevelColumn resistance = morvath::ResistanceLevels(high, low, held);
            const char* blank = "";
            for (const auto* column : {&support, &resistance})
                for (const std::string& text : *column) {
                    std::cout << blank << text;
                    blank = " ";
                }
        } catch (const morvath::Overflow&) {
            std::cout << "overflow";
        }
        std::cout << '\n';
    }
    return 0;
}
