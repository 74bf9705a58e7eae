// The macro table. Every string starts with '0' so that a macro begins from
// an empty selection; digits select layers, twist letters turn them.
#include "Macros.h"

namespace {

// Entry order is key order: MacroFor hands out entry `index` as it stands, so a string inserted in
// the middle shifts the later keys of that size.
const char* const kMacros2[] = {
    "02iuljkuoj",
    "02ilkoilkoojluojlu",
};
const char* const kMacros3[] = {
    "03iuljkuoj",
    "03ilkoilkoojluojlu",
    "02i3ulj2k3uoj",
    "02i3uoj2k3ulj",
    "03uu2ii3ulj2kk3uou",
    "03uu2ii3uoj2kk3ulu",
    "02j3o2j3o2j3o2j3o2j3l2j3l2j3l2j3l",
};
const char* const kMacros4[] = {
    "04iuljkuoj",
    "04ilkoilkoojluojlu",
    "023i4ulj23k4uoj",
    "023i4uoj23k4ulj",
    "02k23j2i4oo2i4oo2i4oo2i4oo2i23u2i2i23j4o23j4o23j4o23j4o23j4l23j4l23j4l23j4l2k",
    "03ii4oo3ii34oo3ii3oo",
};
const char* const kMacros5[] = {
    "05iuljkuoj",
    "05ilkoilkoojluojlu",
    "0234i5ulj234k5uoj",
    "0234i5uoj234k5ulj",
};
const char* const kMacros6[] = {
    "06iuljkuoj",
    "06ilkoilkoojluojlu",
    "02345i6ulj2345k6uoj",
    "02345i6uoj2345k6ulj",
    "023k2345j23i6oo23i6oo23i6oo23i6oo23i2345u23i23i2345j6o2345j6o2345j6o2345j6o2345j6l2345j6l2345j6l2345j6l23k",
    "045ii6oo45ii456oo45ii45oo",
};
const char* const kMacros7[] = {
    "07iuljkuoj",
    "07ilkoilkoojluojlu",
    "023456i7ulj23456k7uoj",
    "023456i7uoj23456k7ulj",
};
const char* const kMacros8[] = {
    "08iuljkuoj",
    "08ilkoilkoojluojlu",
    "0234567i8ulj234567k8uoj",
    "0234567i8uoj234567k8ulj",
    "0234k234567j234i8oo234i8oo234i8oo234i8oo234i234567u234i234i234567j8o234567j8o234567j8o234567j8o234567j8l234567j8l234567j8l234567j8l234k",
    "0567ii8oo567ii5678oo567ii567oo",
};

struct MacroSet {
    const char* const* strings;
    int count;
};

// N is deduced from the array, so adding or removing a string updates the count without a second
// edit.
template <int N>
constexpr MacroSet Set(const char* const (&strings)[N]) { return { strings, N }; }

// The subscript is the cube size itself; the empty sets for 0 and 1 keep the others in step.
const MacroSet kMacroSets[9] = {
    { nullptr, 0 }, { nullptr, 0 },
    Set(kMacros2), Set(kMacros3), Set(kMacros4), Set(kMacros5),
    Set(kMacros6), Set(kMacros7), Set(kMacros8),
};

} // namespace

int MacroCount(int n)
{
    // The range test comes before the table read, so a size such as 1 or 9 gives 0.
    return (n >= 2 && n <= 8) ? kMacroSets[n].count : 0;
}

const char* MacroFor(int n, int index)
{
    // An unsupported size has a count of 0, so every index fails here and the read below stays in
    // range. For size 2, with two macros, index 2 gives nullptr.
    if (index < 0 || index >= MacroCount(n))
        return nullptr;
    return kMacroSets[n].strings[index];
}
