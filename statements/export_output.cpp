#include "statements/export_output.h"

#include "statements/export_memory.h"

#include <charconv>
#include <cstdint>
#include <iterator>

namespace kbc::statements {

void putNumber(Output& out, qint64 number)
{
    char* const at = out.room(24);
    out.advance(std::to_chars(at, at + 24, number).ptr);
}

void putIsoDate(Output& out, const Date& date)
{
    char* const at = out.room(10);
    const auto twoDigits = [](char* to, int value) {
        to[0] = char('0' + value / 10 % 10);
        to[1] = char('0' + value % 10);
    };
    twoDigits(at, date.year / 100);
    twoDigits(at + 2, date.year);
    at[4] = '-';
    twoDigits(at + 5, date.month);
    at[7] = '-';
    twoDigits(at + 8, date.day);
    out.advance(at + 10);
}

void putAmount(Output& out, Amount amount)
{
    char digits[24];
    const std::uint64_t magnitude = amount.units < 0 ? 0 - std::uint64_t(amount.units) : std::uint64_t(amount.units);
    const std::size_t count = std::size_t(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    const std::size_t decimals = std::size_t(amount.decimals);
    const std::size_t whole = count > decimals ? count - decimals : 0;
    char* at = out.room(decimals + whole + 3);
    if (amount.units < 0)
        *at++ = '-';
    if (whole == 0)
        *at++ = '0';
    else
        at = std::copy_n(digits, whole, at);
    if (decimals > 0) {
        *at++ = '.';
        at = std::fill_n(at, decimals - (count - whole), '0');
        at = std::copy(digits + whole, digits + count, at);
    }
    out.advance(at);
}

} // namespace kbc::statements
