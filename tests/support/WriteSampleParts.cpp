// Writes the sample parts that examples/ holds, made with the tests' part builder:
//     sample-parts <folder>
#include "MilledParts.h"
#include "MouldedParts.h"
#include "SheetMetalParts.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{
using nlohmann::json;

bool IsFlat(const json& value)
{
    if (!value.is_array())
        return false;
    for (const json& item : value)
        if (item.is_structured())
            return false;
    return true;
}

// Lengths to a picometre, so that the file shows 0.005 where the builder's sums left
// 0.0050000000000000044.
json Rounded(const json& value)
{
    if (value.is_number_float())
        return std::round(value.get<double>() * 1e12) / 1e12;
    if (!value.is_structured())
        return value;
    json copy = value;
    for (auto item = copy.begin(); item != copy.end(); ++item)
        *item = Rounded(*item);
    return copy;
}

// JSON with an object's members one per line and arrays of plain values on one line.
void Write(std::ostream& out, const json& value, int indent)
{
    const std::string pad(indent, ' '), inner(indent + 2, ' ');
    if (!value.is_structured() || IsFlat(value))
    {
        out << value.dump();
        return;
    }
    const bool object = value.is_object();
    out << (object ? "{\n" : "[\n");
    std::size_t i = 0;
    for (auto item = value.begin(); item != value.end(); ++item, ++i)
    {
        out << inner;
        if (object)
            out << json(item.key()).dump() << ": ";
        Write(out, *item, indent + 2);
        out << (i + 1 < value.size() ? ",\n" : "\n");
    }
    out << pad << (object ? '}' : ']');
}

void WritePart(const std::filesystem::path& file, const json& part)
{
    std::ofstream out(file);
    Write(out, Rounded(part), 0);
    out << '\n';
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: sample-parts <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    WritePart(folder / "sheet-metal-bracket.json", qelvane::test::BentBracket());
    WritePart(folder / "moulded-housing.json", qelvane::test::MouldedHousing());
    WritePart(folder / "milled-frame.json", qelvane::test::MilledFrame());
    return 0;
}
