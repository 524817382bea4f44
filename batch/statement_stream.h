#pragma once

// "Format text" and "Add Zeros" on a statement read in pieces. Both rules look only at
// ASCII characters, so the bytes of a UTF-8 or ISO-8859-1 file are transformed as they
// are, by the same rules as the editor's whole-text transforms and with the same result,
// without holding a file in memory (only a pipe that Format text must read twice is held).

#include "batch/chunk_source.h"
#include "platform/text_file.h"

#include <QIODevice>

#include <functional>

namespace kbc::batch {

// How a statement is streamed: the size of its pieces and how many threads transform them.
// A statement of at most one piece is converted on the calling thread.
struct StreamSettings {
    qsizetype chunkSize = kDefaultChunkSize;
    int workers = 1;
    // Threads for Format text's first reading of a large file in memory, which mostly
    // waits for the pages of a mapping to come in: all the cores' share.
    int readers = 1;
    std::function<void()> afterPiece; // for tests: see streamStatement
    bool mapFiles = true; // for tests: false reads a file piece by piece, as one that cannot be mapped
};

struct Commands {
    bool formatText = false;
    bool addZeros = false;
};

// What was done to one statement, for its summary line.
struct TransformReport {
    bool lineEndsRefused = false; // Format text found CR LF line ends and left the text as it was
    qint64 lineEndsConverted = 0;
    qint64 valuesFilled = 0;

    bool changedText() const { return lineEndsConverted > 0 || valuesFilled > 0; }
};

// What will run on one statement. Format text needs a first reading to the first CR LF:
// a text holding one is refused, like the button refuses it; Add Zeros then runs alone.
// Up to `readers` threads read a large source in memory. A source that cannot be read
// twice is held in memory by that reading, at most keepLimit bytes (beyond, the plan
// fails with source.keptTooMuch()).
struct StreamPlan {
    bool convertLineEnds = false;
    bool addZeros = false;
    bool lineEndsRefused = false;
    bool readFailed = false;

    bool changesNothing() const { return !convertLineEnds && !addZeros; }
};

// Settles the plan; when it had to read the source, rewinds it for streamStatement.
StreamPlan planStatement(ChunkSource& source, Commands commands, int readers = 1,
                         qint64 keepLimit = kMaxTextFileSize);

// Whether the plan changes any byte of `text`; it stops at the first change it finds.
bool changesBytes(std::string_view text, const StreamPlan& plan);

enum class StreamFailure { None, Reading, Writing };

struct StreamResult {
    StreamFailure failure = StreamFailure::None;
    TransformReport report;
};

// Writes the source to `sink` with the line ends converted, then the values filled, as
// the plan says: byte for byte what the whole-text transforms give in that order. Up to
// `workers` threads transform pieces of it at once; `sink` is written on a thread of its
// own and must not be used elsewhere until this returns. With no workers, all of it runs
// on the calling thread. afterPiece, for tests, runs after each piece is cut, as another
// program would change the file meanwhile.
StreamResult streamStatement(ChunkSource& source, QIODevice& sink, const StreamPlan& plan, int workers = 1,
                             const std::function<void()>& afterPiece = {});

} // namespace kbc::batch
