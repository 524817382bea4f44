/*
 * Prints the place and the text of a condition that is false, then aborts; unlike assert, NDEBUG
 * does not switch it off.
 */
#pragma once

// A failed property ends the run with the input libFuzzer then saves as a crash.

#include <cstdio>
#include <cstdlib>

// The do-while makes a call one statement, so it can stand unbraced under an if or in a loop.
#define KBC_FUZZ_CHECK(condition)                                                                  \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__,        \
                         #condition);                                                              \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
