#pragma once

#include "cli/clioptions.h"
#include "core/jobs/job.h"
#include "core/noise/removalsuggestion.h"

#include <QStringList>

#include <memory>

namespace qor::cli {

// One job of a run: its inputs (a join's clips, else one file) and the file it writes.
struct CliItem
{
    QStringList sources;
    QString destination;
    bool audio = false; // denoise: the result is the cleaned sound alone
};

// The noise stretch and removal value of one denoise item, as typed or as found.
struct NoiseChoice
{
    QString start;
    QString end;
    QString removalValue;
    std::optional<double> pausesDb;
    // With --strength suggested: the cleaner and value suggested for the recording, which the job
    // then follows as the page's "Automatic" does.
    std::optional<CleaningSuggestion> suggestion = std::nullopt;
};

// The job the window would run for the item, built from the same request as its page builds.
std::unique_ptr<Job> makeJob(const CliOptions &options, const CliItem &item, const JobTools &tools,
                             const NoiseChoice &noise);

// The items of a run, each destination named as the page proposes it (in the input's folder,
// or --output-dir), or -o's. audio: for each input, whether denoise writes its sound alone.
QList<CliItem> planItems(const CliOptions &options, const QStringList &inputs, const QList<bool> &audio,
                         QStringList *clashes);

} // namespace qor::cli
