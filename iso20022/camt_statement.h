#pragma once

// One statement (or interim report) as the elements of a camt Stmt (Rpt), appended to a
// piece of the document; what camt cannot hold as it is becomes a warning, or a refusal.

#include "iso20022/camt_writer.h"
#include "statements/export_output.h"
#include "statements/problem_list.h"
#include "statements/statement.h"

#include <QString>

#include <memory>
#include <string>

namespace kbc::iso20022 {

// Why a statement cannot be written, at its line; the first in the text wins.
struct LineRefusal {
    qsizetype line = 0;
    QString reason;
    void set(qsizetype at, QString why)
    {
        if (line == 0 || at < line) {
            line = at;
            reason = std::move(why);
        }
    }
};

class StatementWriter {
public:
    StatementWriter(statements::Output& out, statements::ProblemList& warnings, LineRefusal& refusal, CamtMessage message);
    ~StatementWriter();
    void statement(const statements::Statement& s);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace kbc::iso20022
