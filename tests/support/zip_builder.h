/*
 * Builds the archive in a memory buffer owned by libzip: the members are added first, `zip_close`
 * then writes the archive into the buffer, and the finished bytes are read back from it. A failure
 * at any step gives an empty result instead of a partial file.
 */
#pragma once

// ZIP files made in memory with libzip, as the tests need them.

#include <QByteArray>
#include <QList>

#include <zip.h>

#include <cstdio>
#include <utility>

namespace kbc::test {

struct ZipMember {
    QByteArray name;
    QByteArray bytes;
    // With any other method the member is encrypted under the password "secret".
    zip_uint16_t encryption = ZIP_EM_NONE;
};

// The ZIP file of the members, in the order given; empty if libzip could not make it.
inline QByteArray zipOf(const QList<ZipMember>& members)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* const buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* const archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive)
        return {};
    // The archive takes over the buffer and releases it on closing; this second reference keeps it
    // readable until `zip_source_free` below.
    zip_source_keep(buffer);
    bool made = true;
    for (const ZipMember& member : members) {
        // The 0 leaves the bytes with the member. libzip does not copy them and reads them only in
        // `zip_close`, so `members` must stay unchanged until then.
        zip_source_t* const data = zip_source_buffer(archive, member.bytes.constData(), zip_uint64_t(member.bytes.size()), 0);
        const zip_int64_t index = data ? zip_file_add(archive, member.name.constData(), data, ZIP_FL_ENC_UTF_8) : -1;
        made = made && index >= 0;
        if (made && member.encryption != ZIP_EM_NONE)
            made = zip_file_set_encryption(archive, zip_uint64_t(index), member.encryption, "secret") == 0;
    }
    // A failed close leaves the archive open, so it has to be discarded separately.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        made = false;
    }
    QByteArray bytes;
    if (made && zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        bytes.resize(qsizetype(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        if (zip_source_read(buffer, bytes.data(), zip_uint64_t(bytes.size())) != bytes.size())
            bytes.clear();
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}

} // namespace kbc::test
