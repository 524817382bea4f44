#pragma once

// Small statements for the tests of the reader, the check and the export.

#include "statements/statement_check.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <deque>
#include <vector>

namespace kbc::test {

// A statement that adds up, with CR LF line ends; `entries` (":61:" and ":86:" lines,
// CR LF each) go between its balances.
inline QByteArray statementText(const QByteArray& opening = "C110522EUR100,00", const QByteArray& entries = {},
                                const QByteArray& closing = "C110523EUR100,00")
{
    return ":20:STATEMENT\r\n:25:NL71RABO0123456789\r\n:28C:00042/1\r\n:60F:" + opening + "\r\n" + entries + ":62F:"
        + closing + "\r\n-\r\n";
}

// Every statement of `text`, copied as the reader gives them (it reuses its own).
inline std::vector<statements::Statement> readAll(const QByteArray& text, statements::CheckSummary* summary = nullptr,
                                                  statements::ReadSettings settings = {})
{
    std::deque<std::vector<statements::Statement>> pieces;
    const auto visitorFor = [&](std::size_t, std::string_view) -> statements::StatementVisitor {
        return [&piece = pieces.emplace_back()](const statements::Statement& s) { piece.push_back(s); };
    };
    statements::CheckSummary checked = statements::checkStatementText(text, 1000, visitorFor, settings);
    if (summary)
        *summary = std::move(checked);
    std::vector<statements::Statement> read;
    for (std::vector<statements::Statement>& piece : pieces)
        read.insert(read.end(), piece.begin(), piece.end());
    return read;
}

// "12: error: balance: message", one a problem, for comparisons that show the difference.
inline QStringList problemLines(const statements::CheckSummary& summary)
{
    QStringList lines;
    for (const statements::Problem& problem : summary.problems) {
        lines += QStringLiteral("%1: %2: %3: %4")
                     .arg(problem.line)
                     .arg(problem.severity == statements::Severity::Error ? QStringLiteral("error") : QStringLiteral("warning"),
                          problem.rule, problem.message);
    }
    return lines;
}

} // namespace kbc::test
