/*
 * Reads camt statements out of a ZIP file held in memory, through libzip functions looked up at
 * run time. readCamtZip lists and checks the members first, then inflates them one at a time in
 * name order and hands the XML ones to readCamtXml, adding up the counts it gives back. Members
 * that are not XML, or are another message, are skipped with a warning; other trouble refuses the
 * whole file. zipLibrary() has to come first and report no failure, since the later calls go
 * through its pointers.
 */
#include "iso20022/camt_zip.h"

#include "iso20022/camt_xml.h"
#include "statements/problem_list.h"

#include <QCoreApplication>

#include <zip.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <dlfcn.h>

namespace kbc::iso20022 {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::iso20022)
};

// libzip is opened when a ZIP file is first read, not at every start: with the crypto
// and compression libraries it brings, it was a quarter of the command line's start-up,
// for files that are seldom ZIP. Opened once, for the life of the program.
struct Zip {
    // decltype takes the signatures from zip.h without using the functions themselves, so these
    // fields need no link to libzip. Each stays null until loadZip() binds it.
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_error_fini) error_fini = nullptr;
    decltype(&::zip_error_init) error_init = nullptr;
    decltype(&::zip_error_strerror) error_strerror = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;
    decltype(&::zip_file_strerror) file_strerror = nullptr;
    decltype(&::zip_fopen_index) fopen_index = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_get_num_entries) get_num_entries = nullptr;
    decltype(&::zip_open_from_source) open_from_source = nullptr;
    decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&::zip_source_free) source_free = nullptr;
    decltype(&::zip_stat_index) stat_index = nullptr;
    decltype(&::zip_strerror) strerror = nullptr;
};

template <typename Function>
bool bind(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

struct LoadedZip {
    Zip zip;
    // Has to be tested before any call through `zip`: with text here, some of its pointers may
    // still be null.
    QString failure; // the loader's words where it could not be opened
};

LoadedZip loadZip()
{
    LoadedZip loaded;
    // RTLD_NOW makes an unresolved symbol fail here, not in the middle of reading a file. The
    // handle is never closed, as the pointers bound below would then dangle.
    void* const library = ::dlopen(KBC_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    Zip& z = loaded.zip;
    // The chain stops at the first failure, so dlerror() speaks of that one.
    if (!library || !bind(library, "zip_discard", z.discard) || !bind(library, "zip_error_fini", z.error_fini)
        || !bind(library, "zip_error_init", z.error_init) || !bind(library, "zip_error_strerror", z.error_strerror)
        || !bind(library, "zip_fclose", z.fclose) || !bind(library, "zip_file_strerror", z.file_strerror)
        || !bind(library, "zip_fopen_index", z.fopen_index) || !bind(library, "zip_fread", z.fread)
        || !bind(library, "zip_get_num_entries", z.get_num_entries)
        || !bind(library, "zip_open_from_source", z.open_from_source)
        || !bind(library, "zip_source_buffer_create", z.source_buffer_create)
        || !bind(library, "zip_source_free", z.source_free) || !bind(library, "zip_stat_index", z.stat_index)
        || !bind(library, "zip_strerror", z.strerror))
        loaded.failure = QString::fromLocal8Bit(::dlerror()); // said whenever dlopen or dlsym fails
    return loaded;
}

const LoadedZip& zipLibrary()
{
    // A failure is kept as well: later ZIP files get the same refusal, with no second attempt to
    // open the library.
    static const LoadedZip loaded = loadZip();
    return loaded;
}

// Only reached once zipLibrary() has opened the library.
const Zip& openedZip() { return zipLibrary().zip; }

struct ArchiveCloser {
    // Discard, not close: the archive is only read, so there is nothing to write back.
    void operator()(zip_t* archive) const { openedZip().discard(archive); }
};
struct MemberCloser {
    void operator()(zip_file_t* file) const { openedZip().fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

struct Entry {
    zip_uint64_t index = 0;
    QString name;
    // 0 where the header gives no size; inflate() then finds the true size by counting.
    zip_uint64_t stated = 0; // the size its header claims
};

CamtRead refused(const Refusal& why)
{
    CamtRead read;
    read.refusal = why;
    return read;
}

// Whole megabytes, rounded down: 1572864 gives "1 MB", 1048575 gives "1048575 bytes".
QString megabytes(qint64 bytes)
{
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(bytes / (1024 * 1024)) : Texts::tr("%1 bytes").arg(bytes);
}

// Three outcomes: read to the end (both fields at their defaults), stopped after the first block
// (headOnly), or refused.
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
    const Zip& z = openedZip();
    const Member member(z.fopen_index(archive, entry.index, 0));
    if (!member)
        return {false, Texts::tr("its member %1 cannot be read: %2").arg(entry.name, QString::fromUtf8(z.strerror(archive)))};
    constexpr qint64 kChunk = qint64(1) << 20;
    bytes.clear();
    for (;;) {
        // One byte more than the limit allows is asked for, to tell a member that just fits from
        // one too large. With a limit of 10, room is 11: a member of 10 bytes passes, one that
        // gives 11 is refused.
        const qint64 room = std::min(kChunk, limit - bytes.size() + 1);
        const qsizetype at = bytes.size();
        bytes.resize(at + room);
        const zip_int64_t got = z.fread(member.get(), bytes.data() + at, zip_uint64_t(room));
        if (got < 0)
            return {false, Texts::tr("its member %1 is damaged: %2").arg(entry.name, QString::fromUtf8(z.file_strerror(member.get())))};
        // Cut back to what arrived, so that neither `wanted` nor the limit sees the unfilled rest
        // of the block.
        bytes.resize(at + got);
        // Asked before the limit is checked: a large member that is not XML is left to the caller
        // to skip, not refused for its size.
        if (at == 0 && !wanted(bytes))
            return {true, std::nullopt};
        if (bytes.size() > limit)
            return {false, tooLarge};
        if (got == 0)
            return {};
    }
}

} // namespace

// The second signature is the end record, which an archive without members starts with.
bool isZip(QByteArrayView bytes) { return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06"); }

CamtRead readCamtZip(QByteArrayView zip, statements::ProblemList& problems, const statements::StatementVisitor& visit,
                     const CamtLimits& limits, const QByteArray& encoding)
{
    const LoadedZip& library = zipLibrary();
    if (!library.failure.isEmpty())
        return refused(Texts::tr("it cannot be read as a ZIP file: ") + library.failure);
    const Zip& z = library.zip;
    zip_error_t error;
    z.error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads from `zip` in place, so its data must
    // outlive `archive`.
    zip_source_t* const source = z.source_buffer_create(zip.data(), zip_uint64_t(zip.size()), 0, &error);
    if (!source) {
        const QString why = QString::fromUtf8(z.error_strerror(&error));
        z.error_fini(&error);
        return refused(Texts::tr("it cannot be read as a ZIP file: ") + why);
    }
    const Archive archive(z.open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        // The archive owns the source only once it is open; after a failure it is still ours to
        // free.
        z.source_free(source);
        // Copied before error_fini, which may free the text.
        const QString why = QString::fromUtf8(z.error_strerror(&error));
        z.error_fini(&error);
        return refused(Texts::tr("it is not a readable ZIP file: ") + why);
    }
    z.error_fini(&error);

    std::vector<Entry> entries;
    const zip_int64_t count = z.get_num_entries(archive.get(), 0);
    // All members are looked at before one is inflated, so an encrypted one refuses the file
    // before any statement is visited.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (z.stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0)
            return refused(Texts::tr("its member %1 cannot be read: %2").arg(i + 1).arg(QString::fromUtf8(z.strerror(archive.get()))));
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
    // From here a refusal does not take back what earlier members already gave to `visit`.
    for (const Entry& entry : entries) {
        // Members that overlap in the file would otherwise inflate the same data again and again.
        const qint64 limit = std::min(limits.memberSize, limits.totalSize - inflated);
        // A member whose header already claims too much is refused once it is seen to be XML.
        const auto wanted = [&](QByteArrayView head) { return isXml(head) && entry.stated <= zip_uint64_t(limit); };
        // With 100 MB a member and 250 MB in all, two members of 100 MB leave the third a limit of
        // 50 MB, and the text then names the total.
        const QString tooLarge = limit < limits.memberSize
            ? Texts::tr("its members inflate to more than the %1 limit of all together").arg(megabytes(limits.totalSize))
            : Texts::tr("its member %1 inflates to more than the %2 limit").arg(entry.name, megabytes(limit));
        const Inflated result = inflate(archive.get(), entry, limit, tooLarge, bytes, wanted);
        if (!result.ok())
            return refused(*result.refusal);
        // Skipped members count too, with the block read of them.
        inflated += bytes.size();
        // Comes before the headOnly cases, where a nested ZIP would pass for a member that is not
        // XML and be skipped.
        if (isZip(bytes))
            return refused(Texts::tr("its member %1 is itself a ZIP file, which is not read").arg(entry.name));
        // XML, yet stopped at its head: only the stated size can have made `wanted` say no.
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
            return refused(member.refusal.prefixed(Texts::tr("its member %1: ").arg(entry.name)));
        // The first member in name order that has a message names it for the whole file.
        if (read.message.isEmpty())
            read.message = member.message;
        read.statements += member.statements;
        read.entries += member.entries;
    }
    // Reached with nothing read when the archive is empty or its members were all skipped.
    if (read.message.isEmpty() && read.statements == 0)
        return refused(Texts::tr("it is a ZIP file without a camt.053 or camt.052 member"));
    return read;
}

} // namespace kbc::iso20022
