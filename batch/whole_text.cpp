/*
 * Chains the in-memory transforms over one byte array, each step that runs handing its text to the
 * next.
 */
#include "batch/whole_text.h"

#include "transforms/statement_transforms.h"

namespace kbc::batch {

QByteArray transformWholeText(QByteArray text, Commands commands, TransformReport& report)
{
    if (commands.formatText) {
        Unix2DosResult<QByteArray> converted = Unix2Dos(text);
        report.lineEndsRefused = converted.refused;
        // After a refusal, lineEndsConverted keeps the value the caller passed in.
        if (!converted.refused) {
            text = std::move(converted.text);
            report.lineEndsConverted = converted.lineEndsConverted;
        }
    }
    // Comes second because its lines end at CR LF, which bare LFs become only in the step above.
    if (commands.addZeros) {
        AddZerosResult<QByteArray> filled = AddZeros(text);
        text = std::move(filled.text);
        report.valuesFilled = filled.valuesFilled;
    }
    return text;
}

} // namespace kbc::batch
