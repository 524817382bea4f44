#include "iso20022/camt_zip.h"

#include "iso20022/camt_xml.h"
#include "statements/problem_list.h"

#include <QCoreApplication>

#include <zip.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace kbc::iso20022 {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::iso20022)
};

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

struct Entry {
    zip_uint64_t index = 0;
    QString name;
    zip_uint64_t stated = 0; // the size its header claims
};

CamtRead refused(const Refusal& why)
{
    CamtRead read;
    read.refusal = why;
    return read;
}

QString megabytes(qint64 bytes)
{
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(bytes / (1024 * 1024)) : Texts::tr("%1 bytes").arg(bytes);
}

struct Inflated {
    bool headOnly = false; // the first block only
    Refusal refusal;
    bool ok() const { return !refusal; }
};

// The member inflated, counting as it comes: a header may claim less than it gives; past
// `limit`, refused as `tooLarge`. Only its first block when `wanted` says the member is not
// worth reading on.
Inflated inflate(zip_t* archive, const Entry& entry, qint64 limit, const QString& tooLarge, QByteArray& bytes,
                 const std::function<bool(QByteArrayView head)>& wanted)
{
    const Member member(zip_fopen_index(archive, entry.index, 0));
    if (!member)
        return {false, Texts::tr("its member %1 cannot be read: %2").arg(entry.name, QString::fromUtf8(zip_strerror(archive)))};
    constexpr qint64 kChunk = qint64(1) << 20;
    bytes.clear();
    for (;;) {
        const qint64 room = std::min(kChunk, limit - bytes.size() + 1);
        const qsizetype at = bytes.size();
        bytes.resize(at + room);
        const zip_int64_t got = zip_fread(member.get(), bytes.data() + at, zip_uint64_t(room));
        if (got < 0)
            return {false, Texts::tr("its member %1 is damaged: %2").arg(entry.name, QString::fromUtf8(zip_file_strerror(member.get())))};
        bytes.resize(at + got);
        if (at == 0 && !wanted(bytes))
            return {true, std::nullopt};
        if (bytes.size() > limit)
            return {false, tooLarge};
        if (got == 0)
            return {};
    }
}

} // namespace

bool isZip(QByteArrayView bytes) { return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06"); }

CamtRead readCamtZip(QByteArrayView zip, statements::ProblemList& problems, const statements::StatementVisitor& visit,
                     const CamtLimits& limits, const QByteArray& encoding)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* const source = zip_source_buffer_create(zip.data(), zip_uint64_t(zip.size()), 0, &error);
    if (!source) {
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return refused(Texts::tr("it cannot be read as a ZIP file: ") + why);
    }
    const Archive archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        zip_source_free(source);
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return refused(Texts::tr("it is not a readable ZIP file: ") + why);
    }
    zip_error_fini(&error);

    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0)
            return refused(Texts::tr("its member %1 cannot be read: %2").arg(i + 1).arg(QString::fromUtf8(zip_strerror(archive.get()))));
        const QString name = (stat.valid & ZIP_STAT_NAME) ? QString::fromUtf8(stat.name) : QStringLiteral("#%1").arg(i + 1);
        if (name.endsWith(u'/'))
            continue; // a folder
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return refused(Texts::tr("its member %1 is encrypted").arg(name));
        entries.push_back({zip_uint64_t(i), name, (stat.valid & ZIP_STAT_SIZE) ? zip_uint64_t(stat.size) : 0});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    CamtRead read;
    QByteArray bytes;
    qint64 inflated = 0;
    const auto isXml = [](QByteArrayView head) { return !isZip(head) && looksLikeCamt(head); };
    for (const Entry& entry : entries) {
        // Members that overlap in the file would otherwise inflate the same data again and again.
        const qint64 limit = std::min(limits.memberSize, limits.totalSize - inflated);
        // A member whose header already claims too much is refused once it is seen to be XML.
        const auto wanted = [&](QByteArrayView head) { return isXml(head) && entry.stated <= zip_uint64_t(limit); };
        const QString tooLarge = limit < limits.memberSize
            ? Texts::tr("its members inflate to more than the %1 limit of all together").arg(megabytes(limits.totalSize))
            : Texts::tr("its member %1 inflates to more than the %2 limit").arg(entry.name, megabytes(limit));
        const Inflated result = inflate(archive.get(), entry, limit, tooLarge, bytes, wanted);
        if (!result.ok())
            return refused(*result.refusal);
        inflated += bytes.size();
        if (isZip(bytes))
            return refused(Texts::tr("its member %1 is itself a ZIP file, which is not read").arg(entry.name));
        if (result.headOnly && isXml(bytes))
            return refused(tooLarge);
        if (result.headOnly) {
            problems.add(1, statements::Severity::Warning, "zip-member",
                         [&] { return Texts::tr("member %1 is not XML: skipped").arg(entry.name); });
            continue;
        }
        const CamtRead member = readCamtXml(bytes, problems, visit, entry.name, encoding);
        if (!member.ok() && member.refusal.cause() == Refusal::Cause::OtherMessage) {
            problems.add(1, statements::Severity::Warning, "zip-member",
                         [&] { return Texts::tr("member %1 skipped: %2").arg(entry.name, *member.refusal); });
            continue;
        }
        if (!member.ok()) // its cause kept: an encoding given may read it
            return refused({Texts::tr("its member %1: %2").arg(entry.name, *member.refusal), member.refusal.cause()});
        if (read.message.isEmpty())
            read.message = member.message;
        read.statements += member.statements;
        read.entries += member.entries;
    }
    if (read.message.isEmpty() && read.statements == 0)
        return refused(Texts::tr("it is a ZIP file without a camt.053 or camt.052 member"));
    return read;
}

} // namespace kbc::iso20022
