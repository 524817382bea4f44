#pragma once

// The CSV export: one row an entry.

#include "statements/export_output.h"
#include "statements/statement_reader.h"

#include <QLocale>

#include <array>
#include <string>
#include <string_view>

namespace kbc::statements {

inline constexpr std::string_view kCsvHeader =
    "\xEF\xBB\xBF" // the byte order mark makes spreadsheets read UTF-8 rather than the local code page
    "account,number,sequence,line,value_date,entry_date,mark,funds_code,amount,currency,type,"
    "customer_reference,bank_reference,supplementary_details,information,"
    "status,counterparty_name,counterparty_iban,counterparty_bic,raw_information\r\n";

// How the cells are written: by default RFC 4180, as scripts read it (a comma between
// cells, amounts with a point, dates YYYY-MM-DD); for a spreadsheet, as it reads numbers
// and dates under its locale.
struct CsvStyle {
    char separator = ',';
    char decimalMark = '.';
    // A date's fields in the order the locale writes them ('d', 'M', 'y'), with
    // `dateSeparator` between them; none: YYYY-MM-DD. Years always have four digits.
    std::array<char, 3> dateOrder{};
    std::array<bool, 3> datePadded{}; // day or month with two digits
    char dateSeparator = '-';
    // A text of digits only ("00042", a 20-digit reference) written as ="00042", which a
    // spreadsheet keeps as text rather than turn into a number and lose its zeros or digits.
    bool digitsAsText = false;
};

// What a spreadsheet under `locale` takes for numbers and dates: its decimal mark, a
// semicolon between cells where that is a comma (as spreadsheets then read it), dates in
// its short form. A form of dates it would not read back (month names) stays YYYY-MM-DD.
CsvStyle spreadsheetCsvStyle(const QLocale& locale);

// The header row, with the byte order mark before it.
std::string csvHeader(const CsvStyle& style);

// Writes the rows of every statement it is shown to `out`.
StatementVisitor csvStatementWriter(Output& out, const CsvStyle& style = {});

} // namespace kbc::statements
