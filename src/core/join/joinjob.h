#pragma once

#include "core/process/commandline.h"
#include "core/media/encodingsettings.h"
#include "core/jobs/job.h"
#include "core/join/joinplan.h"
#include "core/jobs/pendingresult.h"
#include "core/media/watermarkplacement.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qor {

// The name the save dialog proposes for a joined video.
// Translated where it is proposed.
inline constexpr const char *JoinProposedFileName =
    QT_TRANSLATE_NOOP("qor::JoinPage", "CHANGE THE FILENAME HERE FOR JOINED VIDEO.mp4");

// The intermediate file of a join that is watermarked afterwards.
QString joinTempFile(const QString &tempDir);

// The join's one step when the clips could not be read (no ffprobe): the concat filter over them
// as they come, "Joining videos...", measured against the inputs' total length.
JobStep unprobedJoinStep(const QString &ffmpegProgram, const QStringList &videos, const QString &output, bool watermarkPass,
                         const CommandLine &videoOptions);

struct JoinRequest
{
    QStringList videos;
    QString destination;
    QString watermarkImage; // empty: no watermark pass
    EncodingSettings settings;
    bool keepOriginalQuality = false; // join by stream copy when the clips allow it
    WatermarkPlacement watermarkPlacement = {}; // where the watermark pass lays the image
};

// Reads every clip first and refuses one that cannot be read, naming it, and so the image of a
// watermark pass; then joins them in order into one, bringing clips that differ to the first
// clip's picture and sound; with an image, watermarks the joined video in a second step. The
// result replaces the destination only once it is complete and as long as the clips together; no
// work file outlives the job.
class JoinJob : public Job
{
    Q_OBJECT
public:
    JoinJob(JobTools tools, JoinRequest request, QObject *parent = nullptr);

    std::function<QString()> refusalCheck() const override;
    QString destination() const override { return m_request.destination; }

protected:
    void begin() override;
    std::function<void()> cleanUp(JobResult result) override;

private:
    void probeClips();
    void readSoundStarts();
    void probeImage();
    void join();
    void planAndRun(const JoinPlanRequest &planned);
    void addWatermark(const ResultExpectation &expected);
    bool watermarkPass() const { return !m_request.watermarkImage.isEmpty(); }
    QString doneText() const;

    JoinRequest m_request;
    PendingResult m_result;
    QList<JoinClip> m_clips;
    JoinPlan m_plan;
    QString m_intermediate;
    QString m_soundStartsList; // the work file of the read of the clips' sound starts
    bool m_readingSoundStarts = false;       // that read runs beside the reads of the clips
    std::optional<QByteArray> m_soundStarts; // its answer, when it ended well
    bool m_joinWaits = false;                // the clips are read; the join waits for that read
};

} // namespace qor
