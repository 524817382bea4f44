// The camt reader on generated camt.053 of 10, 100 and 400 MB, read into statements
// and checked, and also written as MT940, beside `xmllint --stream --noout` on the
// same bytes in a file, and at 100 MB the bare token loops of the reader's XML stream
// and of Qt's QXmlStreamReader; and the command a user runs (kestrelbrookline-batch
// --export mt940 to a file, its start included). Goal: linear in the size, memory flat
// (one statement held), and no slower than xmllint, the command too. A summary after
// the run gives the ratios to xmllint and the peak memory of each size.
//
// Example: bench_iso20022 --benchmark_min_time=0.3 --benchmark_repetitions=3
//          --benchmark_report_aggregates_only=true

#include "bench/support/process_memory.h"
#include "iso20022/camt_conversion.h"
#include "iso20022/camt_reader.h"
#include "iso20022/xml_stream.h"
#include "statements/problem_list.h"
#include "statements/statement_check.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

// Statements of 50 entries, each with a transaction as German banks give it.
QByteArray generateCamt(qsizetype bytes)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\">\n<BkToCstmrStmt>\n"
                     "<GrpHdr><MsgId>BENCH</MsgId><CreDtTm>2025-11-04T06:00:00+01:00</CreDtTm></GrpHdr>\n";
    xml.reserve(bytes + 64 * 1024);
    for (int statement = 1; xml.size() < bytes; ++statement) {
        const QByteArray number = QByteArray::number(statement);
        xml += "<Stmt>\n<Id>STMT-" + number + "</Id>\n<ElctrncSeqNb>" + number + "</ElctrncSeqNb>\n"
               "<Acct><Id><IBAN>DE89370400440532013000</IBAN></Id><Ccy>EUR</Ccy></Acct>\n"
               "<Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">1000.00</Amt><CdtDbtInd>CRDT</CdtDbtInd>"
               "<Dt><Dt>2025-11-03</Dt></Dt></Bal>\n"
               "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">1250.00</Amt><CdtDbtInd>CRDT</CdtDbtInd>"
               "<Dt><Dt>2025-11-03</Dt></Dt></Bal>\n";
        for (int entry = 0; entry < 50; ++entry) {
            const bool credit = entry % 2 == 0;
            const QByteArray id = number + "-" + QByteArray::number(entry);
            xml += "<Ntry>\n<Amt Ccy=\"EUR\">" + QByteArray(credit ? "15.00" : "5.00") + "</Amt>\n<CdtDbtInd>"
                + (credit ? "CRDT" : "DBIT") + "</CdtDbtInd>\n<Sts><Cd>BOOK</Cd></Sts>\n"
                  "<BookgDt><Dt>2025-11-03</Dt></BookgDt>\n<ValDt><Dt>2025-11-03</Dt></ValDt>\n"
                  "<AcctSvcrRef>2025110300" + id + "</AcctSvcrRef>\n"
                  "<BkTxCd><Domn><Cd>PMNT</Cd><Fmly><Cd>RCDT</Cd><SubFmlyCd>ESCT</SubFmlyCd></Fmly></Domn>"
                  "<Prtry><Cd>NTRF+166+9310+997</Cd><Issr>DK</Issr></Prtry></BkTxCd>\n"
                  "<NtryDtls><TxDtls>\n<Refs><EndToEndId>E2E-" + id + "</EndToEndId><MndtId>MANDATE-" + id + "</MndtId></Refs>\n"
                  "<Amt Ccy=\"EUR\">" + QByteArray(credit ? "15.00" : "5.00") + "</Amt>\n"
                  "<RltdPties><Dbtr><Pty><Nm>Max Mustermann</Nm></Pty></Dbtr>"
                  "<DbtrAcct><Id><IBAN>DE02120300000000202051</IBAN></Id></DbtrAcct>"
                  "<Cdtr><Pty><Nm>Stadtwerke Musterstadt GmbH</Nm></Pty></Cdtr></RltdPties>\n"
                  "<RltdAgts><DbtrAgt><FinInstnId><BICFI>BYLADEM1001</BICFI></FinInstnId></DbtrAgt></RltdAgts>\n"
                  "<RmtInf><Ustrd>Rechnung " + id + " vom 01.11.2025, Kundennummer 4711 &amp; Vertrag 0815</Ustrd></RmtInf>\n"
                  "</TxDtls></NtryDtls>\n<AddtlNtryInf>SEPA-GUTSCHRIFT</AddtlNtryInf>\n</Ntry>\n";
        }
        xml += "</Stmt>\n";
    }
    xml += "</BkToCstmrStmt>\n</Document>\n";
    return xml;
}

// One size at a time, so that the memory a run measures holds only its own input.
const QByteArray& camtText(int megabytes)
{
    static std::pair<int, QByteArray> held;
    if (held.first != megabytes) {
        held = {};
        held = {megabytes, generateCamt(megabytes * kMegabyte)};
    }
    return held.second;
}

// The process's peak resident size from here on: Linux starts the high-water mark
// afresh when asked, so that each size is measured on its own.
class PeakMemory {
public:
    explicit PeakMemory(const QByteArray& input)
        : inputMiB_(double(input.size()) / kMegabyte)
    {
        fresh_ = kbc::bench::resetHighWaterMark();
    }
    void report(benchmark::State& state) const
    {
        const double peak = (fresh_ ? kbc::bench::processStatusKiB("VmHWM").value_or(0) : kbc::bench::peakResidentKiB()) / 1024;
        state.counters["peak_rss_mib"] = peak;
        // Everything but the input: the program itself, the reader's buffers and the
        // statement held. Flat as the input grows.
        state.counters["beyond_input_mib"] = peak - inputMiB_;
    }

private:
    double inputMiB_ = 0;
    bool fresh_ = false;
};

// The reader and the check, as --check runs them.
void readAndCheck(benchmark::State& state, int megabytes)
{
    const QByteArray& xml = camtText(megabytes);
    const PeakMemory memory(xml);
    for (auto _ : state) {
        const kbc::statements::CheckSummary summary = kbc::statements::checkStatements(
            [&](kbc::statements::ProblemList& problems, const kbc::statements::StatementVisitor& visit) {
                const kbc::iso20022::CamtRead read = kbc::iso20022::readCamt(xml, problems, visit);
                if (!read.ok())
                    state.SkipWithError(qPrintable(*read.refusal));
            },
            1000);
        benchmark::DoNotOptimize(summary.entries);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
    memory.report(state);
}

// The conversion --export mt940, the window and the inbox run: the reader, the check and
// the MT940 writer, the text handed on as it is written (here counted, as if written to a file).
void toMt940(benchmark::State& state, int megabytes)
{
    const QByteArray& xml = camtText(megabytes);
    const PeakMemory memory(xml);
    std::size_t written = 0;
    for (auto _ : state) {
        written = 0;
        const kbc::iso20022::Mt940Conversion converted = kbc::iso20022::convertToMt940(xml, {}, [&](std::string_view bytes) {
            written += bytes.size();
            return true;
        });
        if (!converted.written())
            state.SkipWithError(qPrintable(*converted.refusal));
        benchmark::DoNotOptimize(converted.entries);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
    state.counters["mt940_mib"] = double(written) / kMegabyte;
    memory.report(state);
}

// Every token of the document through the stream the camt reader reads: the parse's
// share of the time.
void streamTokens(benchmark::State& state, int megabytes)
{
    const QByteArray& xml = camtText(megabytes);
    for (auto _ : state) {
        kbc::iso20022::XmlStream stream(xml);
        qsizetype tokens = 0;
        while (!stream.atEnd()) {
            // The values the camt reader takes: names and texts.
            if (stream.readNext() == kbc::iso20022::XmlStream::Token::StartElement)
                benchmark::DoNotOptimize(stream.name());
            else
                benchmark::DoNotOptimize(stream.text());
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}

// Qt's stream reader, which the camt reader used before, on the same bytes.
void qtTokens(benchmark::State& state, int megabytes)
{
    QByteArray xml = camtText(megabytes);
    for (auto _ : state) {
        QBuffer device(&xml);
        device.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&device);
        reader.setNamespaceProcessing(false);
        qsizetype tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}

// The text of one size in a file, for the programs run on it; one size at a time.
const QTemporaryFile* camtFile(int megabytes)
{
    static std::pair<int, std::unique_ptr<QTemporaryFile>> held;
    if (held.first != megabytes || !held.second) {
        held = {};
        auto file = std::make_unique<QTemporaryFile>();
        const QByteArray& xml = camtText(megabytes);
        if (!file->open() || file->write(xml) != xml.size() || !file->flush())
            return nullptr;
        held = {megabytes, std::move(file)};
    }
    return held.second.get();
}

// `program` with `arguments` and the file of the size last, timed from its start to its end.
void runOnFile(benchmark::State& state, int megabytes, const QString& program, QStringList arguments)
{
    const QTemporaryFile* file = camtFile(megabytes);
    if (!file) {
        state.SkipWithError("cannot write the file for the program");
        return;
    }
    arguments.append(file->fileName());
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, arguments);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            state.SkipWithError(qPrintable(program + QStringLiteral(" failed")));
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.SetBytesProcessed(state.iterations() * camtText(megabytes).size());
}

// xmllint, libxml2's streaming parse alone, on the same bytes in a file.
void xmllintStream(benchmark::State& state, int megabytes)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        state.SkipWithError("xmllint is not installed (libxml2-utils)");
        return;
    }
    runOnFile(state, megabytes, xmllint, {QStringLiteral("--stream"), QStringLiteral("--noout")});
}

// The command a user runs, its start and the writing of its file included.
void command(benchmark::State& state, int megabytes)
{
    QTemporaryFile output;
    if (!output.open()) {
        state.SkipWithError("cannot make the output file");
        return;
    }
    runOnFile(state, megabytes, QStringLiteral(KBC_BATCH_PROGRAM),
              {QStringLiteral("--export"), QStringLiteral("mt940"), QStringLiteral("-q"), QStringLiteral("-o"), output.fileName()});
}

// The console table, then each size's read and check against xmllint.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(single || median))
                continue;
            Measured& measured = measured_[run.run_name.function_name];
            measured.milliseconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            for (const auto& [name, counter] : run.counters)
                measured.counters[name] = counter.value;
        }
    }

    void printSummary() const
    {
        std::printf("\nread and check, to MT940, and the command, / xmllint --stream --noout (goal <= 1), peak memory\n");
        std::printf("%-6s %12s %12s %12s %12s %7s %7s %7s %14s %18s\n", "size", "read+check", "to MT940", "command",
                    "xmllint", "ratio", "MT940", "command", "peak RSS MiB", "beyond input MiB");
        for (const char* size : {"10MB", "100MB", "400MB"}) {
            const auto read = measured_.find(std::string("readAndCheck/") + size);
            const auto mt940 = measured_.find(std::string("toMt940/") + size);
            const auto xmllint = measured_.find(std::string("xmllintStream/") + size);
            if (read == measured_.end() || mt940 == measured_.end() || xmllint == measured_.end())
                continue;
            const double floor = xmllint->second.milliseconds;
            const auto run = measured_.find(std::string("command/") + size);
            const double commandMs = run == measured_.end() ? 0 : run->second.milliseconds;
            std::printf("%-6s %9.0f ms %9.0f ms %9.0f ms %9.0f ms %7.2f %7.2f %7.2f %14.0f %18.0f\n", size,
                        read->second.milliseconds, mt940->second.milliseconds, commandMs, floor,
                        read->second.milliseconds / floor, mt940->second.milliseconds / floor, commandMs / floor,
                        mt940->second.counters.at("peak_rss_mib"), mt940->second.counters.at("beyond_input_mib"));
        }
    }

private:
    struct Measured {
        double milliseconds = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Measured> measured_;
};

} // namespace

// Size by size, so that each text is made once.
BENCHMARK_CAPTURE(readAndCheck, 10MB, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(toMt940, 10MB, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(command, 10MB, 10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(xmllintStream, 10MB, 10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(readAndCheck, 100MB, 100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(toMt940, 100MB, 100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(command, 100MB, 100)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(xmllintStream, 100MB, 100)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(streamTokens, 100MB, 100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(qtTokens, 100MB, 100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndCheck, 400MB, 400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(toMt940, 400MB, 400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(command, 400MB, 400)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(xmllintStream, 400MB, 400)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
