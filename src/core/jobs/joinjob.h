#pragma once

#include "core/jobs/jobrunner.h"
#include "core/commandline.h"

#include <QString>
#include <QStringList>

namespace qor {

// The name the save dialog proposes for a joined video.
inline const QString JoinProposedFileName = QStringLiteral("CHANGE THE FILENAME HERE FOR JOINED VIDEO.mp4");

// The intermediate file of a join that is watermarked afterwards.
QString joinTempFile(const QString &tempDir);

// "[0:0] [0:1] [1:0] [1:1] concat=n=2:v=1:a=1 [v] [a]": picture and sound of each video in turn.
QString joinFilterGraph(int videoCount);

// One ffmpeg run joining the videos in order. Before a watermark pass it writes the
// intermediate file quickly and losslessly; otherwise it applies the user's options.
CommandLine joinCommand(const QString &ffmpegProgram, const QStringList &videos, const QString &output,
                        bool watermarkPass, const QString &videoOptions);

} // namespace qor

namespace qor {

// The join's one step: "Joining videos...", measured against the inputs' total length.
JobStep joinStep(const QString &ffmpegProgram, const QStringList &videos, const QString &output, bool watermarkPass,
                 const QString &videoOptions);

} // namespace qor
