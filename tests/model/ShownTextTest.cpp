// Bytes from outside shown with what is not UTF-8 escaped.
#include "model/ShownText.h"

#include <gtest/gtest.h>

// Checks that Escaped passes well-formed UTF-8 through unchanged and turns every other byte into a
// backslash, an x and two lower-case hex digits.
TEST(ShownTextTest, BytesThatAreNotUtf8AreEscapedAndTheRestKept)
{
    struct Case { std::string bytes; std::string shown; };
    // A bad sequence loses only its own bytes: in C3 followed by '(' the bracket stays. The NUL
    // row gives its length, 3, since a bare literal would stop after the a.
    const Case cases[] = {
        { "plain.txt",                        "plain.txt" },
        { "",                                 "" },
        { "bad\xff.txt",                      "bad\\xff.txt" },
        { "only\xe9.dem",                     "only\\xe9.dem" },             // Latin-1 é
        { "caf\xc3\xa9.txt",                  "caf\xc3\xa9.txt" },           // UTF-8 é
        { "\xe2\x80\x99 \xf0\x9f\x98\x80",    "\xe2\x80\x99 \xf0\x9f\x98\x80" },
        { "\xc3",                             "\\xc3" },                     // cut short
        { "\xc3(",                            "\\xc3(" },
        { "\xc0\xaf",                         "\\xc0\\xaf" },                // overlong '/'
        { "\xed\xa0\x80",                     "\\xed\\xa0\\x80" },           // a surrogate
        { "\xf4\x90\x80\x80",                 "\\xf4\\x90\\x80\\x80" },      // past U+10FFFF
        { std::string("a\0b", 3),             std::string("a\0b", 3) },
    };
    // The label is the expected text, valid UTF-8 even where the input is not.
    for (const Case& c : cases)
        EXPECT_EQ(Escaped(c.bytes), c.shown) << c.shown;
}
