/*
 * Maps each item number 0..255 to a picture number through a table built once, on first use, from
 * lists of item ranges for each picture. buildTable fills a 256-entry array by walking each
 * category's inclusive spans; itemIconCategory reads that array after rejecting numbers outside
 * 0..255 with an EditorError.
 */
#include "catalogue/item_icon_category.h"

#include "core/editor_error.h"

#include <QString>
#include <array>
#include <initializer_list>
#include <utility>

namespace vantor {

namespace {

// An inclusive range of item numbers; {84, 84} covers one item.
struct IconSpan {
    int first;
    int last;
};

struct Category {
    int picture;
    std::initializer_list<IconSpan> items;
};

std::array<unsigned char, 256> buildTable()
{
    // Each entry pairs a picture number with the item spans that show it; for example, items 0, 1
    // and 111..128 show picture 1.
    const Category categories[] = {
        {1, {{0, 1}, {111, 128}, {209, 239}, {247, 251}, {255, 255}}},
        {2, {{2, 12}, {84, 84}, {99, 99}, {107, 109}}},
        {3, {{13, 22}, {85, 88}, {92, 92}, {97, 97}, {110, 110}}},
        {4, {{23, 29}, {31, 32}}},
        {5, {{33, 33}, {35, 35}, {37, 37}, {39, 39}, {105, 106}}},
        {6, {{34, 34}, {36, 36}, {38, 38}, {40, 40}}},
        {7, {{41, 48}}},
        {8, {{49, 55}, {96, 96}}},
        {9, {{56, 62}}},
        {10, {{63, 70}, {101, 104}}},
        {11, {{71, 74}}},
        {12, {{75, 79}, {93, 93}}},
        {13, {{80, 83}}},
        {14, {{30, 30}, {89, 89}, {94, 95}, {98, 98}, {100, 100}}},
        {15, {{90, 91}}},
        {16, {{129, 136}, {196, 196}, {198, 198}, {205, 206}}},
        {17, {{137, 148}, {150, 153}, {195, 195}, {199, 199}, {203, 204}}},
        {18, {{149, 149}}},
        {19, {{154, 154}, {162, 162}, {164, 164}, {166, 174}, {185, 185}, {187, 187}, {207, 207}}},
        {20, {{155, 161}, {163, 163}, {165, 165}, {191, 191}, {200, 200}}},
        {21, {{175, 175}, {178, 180}, {183, 184}, {186, 186}, {188, 190}, {197, 197}, {202, 202}}},
        {22, {{176, 177}, {182, 182}, {194, 194}, {201, 201}}},
        {23, {{181, 181}, {192, 192}, {208, 208}}},
        {24, {{193, 193}}},
        {25, {{240, 241}}},
        {26, {{242, 246}}},
        {27, {{252, 254}}},
    };
    // The array starts zero-filled, so any item left out of every span would read 0; if spans
    // overlapped, the later category would win.
    std::array<unsigned char, 256> table{};
    for (const Category& category : categories) {
        for (const IconSpan& span : category.items) {
            // A span such as {111, 128} writes the picture into 18 entries.
            for (int item = span.first; item <= span.last; ++item)
                table[item] = static_cast<unsigned char>(category.picture);
        }
    }
    return table;
}

} // namespace

int itemIconCategory(int itemNumber)
{
    // A function-local static is built once on first call; C++ makes that initialization
    // thread-safe.
    static const std::array<unsigned char, 256> table = buildTable();
    // std::array's operator[] does no bounds check, so the range is tested before indexing.
    if (itemNumber < 0 || itemNumber > 255)
        throw EditorError(QStringLiteral("Item number %1 is outside 0..255.").arg(itemNumber));
    return table[itemNumber];
}

} // namespace vantor
