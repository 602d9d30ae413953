#pragma once
// Record layouts of the bank files as data. A layout is a constexpr table of fields, each with
// the manual's field number, a name, the 1-based inclusive start and end positions exactly as
// printed in the manual, a picture, the implied decimals and an optional constant. The checks
// below run at compile time (static_assert beside every table): no gap, no overlap, the first
// field at position 1 and the last ending at the record length.
//
// Pictures:
//   N  numeric: digits only, right-aligned, zero-filled.
//   X  alphanumeric: left-aligned, blank-filled.
//   Nc / Xc  the same, but a longer value is cut to the field's width (only where the layout
//            says "first n characters"); every other field refuses a value that does not fit.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace bankfiles::cnab {

enum class Picture : char { N, X, Nc, Xc };

constexpr bool isNumeric(Picture p) { return p == Picture::N || p == Picture::Nc; }
constexpr bool cuts(Picture p) { return p == Picture::Nc || p == Picture::Xc; }

struct Field {
    std::string_view id;    // the manual's field number, e.g. "20.3A"
    std::string_view name;  // the name the writer sets it by
    int start;              // 1-based, inclusive
    int end;                // 1-based, inclusive
    Picture picture;
    int decimals = 0;             // implied decimals of an amount (value given in cents)
    std::string_view constant{};  // fixed content, written when the writer sets nothing

    constexpr int width() const { return end - start + 1; }
};

struct Layout {
    std::string_view name;  // e.g. "FEBRABAN 240 segmento A"
    int length;             // record length
    std::span<const Field> fields;
};

// True when the fields tile 1..length exactly: each starts right after the previous one ends.
constexpr bool contiguous(std::span<const Field> fields, int length)
{
    int next = 1;
    for (const Field &f : fields) {
        if (f.start != next || f.end < f.start)
            return false;
        if (!f.constant.empty() && int(f.constant.size()) != f.width())
            return false;
        next = f.end + 1;
    }
    return next == length + 1;
}

// True when the names of the fields are unique (the writer sets fields by name).
constexpr bool uniqueNames(std::span<const Field> fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t j = i + 1; j < fields.size(); ++j)
            if (fields[i].name == fields[j].name)
                return false;
    return true;
}

constexpr bool valid(const Layout &layout)
{
    return layout.fields.size() <= 64 && contiguous(layout.fields, layout.length) &&
           uniqueNames(layout.fields);
}

// Fill constants: brancos(n) is n blanks, zeros(n) n zeros (n up to 240).
inline constexpr char kBrancos[] =
    "                                                                                "
    "                                                                                "
    "                                                                                ";
inline constexpr char kZeros[] =
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000";
constexpr std::string_view brancos(int n) { return std::string_view(kBrancos, std::size_t(n)); }
constexpr std::string_view zeros(int n) { return std::string_view(kZeros, std::size_t(n)); }

// A read map: the fields a return reader takes from a record. Unlike a record layout it lists
// only what is read, so fields may overlap (a value read twice, a bank code inside a bar code);
// each must lie inside the record.
struct ReadField {
    std::string_view name;
    int start;  // 1-based
    int length;
    bool trim = true;
};

constexpr bool insideRecord(std::span<const ReadField> fields, int length)
{
    for (const ReadField &f : fields)
        if (f.start < 1 || f.length < 1 || f.start + f.length - 1 > length)
            return false;
    return true;
}

}  // namespace bankfiles::cnab
