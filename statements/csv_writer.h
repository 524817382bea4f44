#pragma once

// The CSV export: one row an entry.

#include "statements/export_output.h"
#include "statements/statement_reader.h"

#include <string_view>

namespace kbc::statements {

inline constexpr std::string_view kCsvHeader =
    "\xEF\xBB\xBF" // the byte order mark makes spreadsheets read UTF-8 rather than the local code page
    "account,number,sequence,line,value_date,entry_date,mark,funds_code,amount,currency,type,"
    "customer_reference,bank_reference,supplementary_details,information,"
    "status,counterparty_name,counterparty_iban,counterparty_bic,raw_information\r\n";

// Writes the rows of every statement it is shown to `out`.
StatementVisitor csvStatementWriter(Output& out);

} // namespace kbc::statements
