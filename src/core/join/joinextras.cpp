#include "core/join/joinextras.h"

#include "core/jobs/keptstreams.h"
#include "core/media/outputcontainer.h"

#include <QSet>

namespace qor::joining {

CommandLine joinExtras(const JoinPlanRequest &request, JoinPlan &plan)
{
    CommandLine extras(Tool::Ffmpeg, QString());
    if (request.watermarkPass)
        return extras;
    const QList<JoinClip> &clips = request.clips;
    const OutputContainer container = outputContainer(request.output);
    bool coverKept = false, coverLost = false;
    int attachmentsLost = 0;
    QSet<QString> attachedNames;
    for (int input = 0; input < clips.size(); ++input) {
        for (const StreamInfo &stream : clips[input].info.streams) {
            if (stream.type == QLatin1String("video") && stream.attachedPicture && !coverKept) {
                if (container.coverCodecs.contains(stream.codec)) {
                    extras.literal(QStringLiteral(" -map %1:%2 -c:v:1 copy -disposition:v:1 attached_pic")
                                               .arg(input)
                                               .arg(stream.index));
                    coverKept = true;
                } else {
                    coverLost = true;
                }
            } else if (stream.type == QLatin1String("attachment")) {
                // A file without a name is kept: nothing says it is one already kept.
                if (!stream.fileName.isEmpty() && attachedNames.contains(stream.fileName))
                    continue;
                attachedNames.insert(stream.fileName);
                if (container.holdsAttachments)
                    extras.literal(QStringLiteral(" -map %1:%2").arg(input).arg(stream.index));
                else
                    ++attachmentsLost;
            }
        }
    }
    if (container.holdsAttachments && !attachedNames.isEmpty())
        extras.literal(QStringLiteral(" -c:t copy"));
    if (coverLost && !coverKept)
        plan.notes.append(coversLeftOut());
    if (attachmentsLost > 0)
        plan.notes.append(attachmentsLeftOut(attachmentsLost));
    return extras;
}

} // namespace qor::joining
