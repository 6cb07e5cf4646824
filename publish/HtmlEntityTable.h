#pragma once

#include <cstddef>

// The named character references of HTML, sorted by name (byte order). A name either ends with
// ";" or is one of the legacy names that browsers also accept without it. `second` is 0 for the
// references that stand for one character.
struct THtmlEntity {
    const char* name;
    char32_t first;
    char32_t second;
};

extern const THtmlEntity htmlEntityTable[];
extern const std::size_t htmlEntityCount;
