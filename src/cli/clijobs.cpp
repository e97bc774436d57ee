/*
 * Turns parsed options into work in two stages: planItems() pairs inputs with the files to be
 * written, and makeJob() builds the job for one such item. A join gives a single item with its
 * clips in order, the other commands one item for each input. Colliding destinations are reported
 * through the clashes list while the items are still returned, so a caller has to look at both.
 */
#include "cli/clijobs.h"

#include "core/batch/batchdestinations.h"
#include "core/files/filekind.h"
#include "core/join/joinjob.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/watermarkjob.h"

namespace qor::cli {

std::unique_ptr<Job> makeJob(const CliOptions &options, const CliItem &item, const JobTools &tools,
                             const NoiseChoice &noise)
{
    switch (options.command) {
    case Command::Denoise: {
        // As NoisePage::removeNoise() fills it; work files go, as with the page's default.
        NoiseRemovalRequest request;
        request.audio = item.audio;
        // value(0) gives an empty path, not a failed assertion, should the item have no source.
        request.source = item.sources.value(0);
        request.destination = item.destination;
        request.noiseStart = noise.start;
        request.noiseEnd = noise.end;
        request.removalValue = noise.removalValue;
        request.settings = options.settings;
        request.deleteWorkFiles = true;
        request.keepPicture = options.keepPicture;
        request.pausesDb = noise.pausesDb;
        // Only a suggestion switches the cleaner to automatic; without one the request keeps the
        // cleaner it starts with.
        if (noise.suggestion) {
            request.cleaner = Cleaner::Automatic;
            request.suggestion = noise.suggestion;
        }
        return std::make_unique<NoiseRemovalJob>(tools, request);
    }
    case Command::Watermark:
        return std::make_unique<WatermarkJob>(tools, WatermarkRequest{item.sources.value(0), options.image,
                                                                      item.destination, options.settings,
                                                                      options.placement});
    case Command::Join:
        return std::make_unique<JoinJob>(tools, JoinRequest{item.sources, item.destination, options.image,
                                                            options.settings, options.lossless, options.placement});
    // These two have no job to build, so the caller gets a null pointer.
    case Command::FindNoise:
    case Command::None:
        break;
    }
    return nullptr;
}

QList<CliItem> planItems(const CliOptions &options, const QStringList &inputs, const QList<bool> &audio,
                         QStringList *clashes)
{
    QList<CliItem> items;
    if (options.command == Command::Join) {
        QStringList clips;
        for (const QString &input : inputs)
            clips << inputPath(input);
        items.append({clips, destinationPath(options.output, clips.value(0)), false});
        return items;
    }
    // Sources and destinations are paired first, because clashes can only be seen over the whole
    // run.
    QList<BatchItem> named;
    if (!options.output.isEmpty()) {
        // The number of inputs is not limited here: several inputs all take the same -o, and their
        // pairs go through the clash check like the others.
        for (const QString &input : inputs)
            named.append({inputPath(input), destinationPath(options.output, inputPath(input))});
    } else {
        for (int i = 0; i < inputs.size(); ++i) {
            const QString source = inputPath(inputs.at(i));
            const QString proposed = options.command == Command::Watermark
                ? proposeWatermarkDestination(source)
                : proposeNoiseDestination(source, audio.value(i));
            named.append({source, destinationInFolder(proposed, source, options.outputDir)});
        }
    }
    for (const BatchClash &clash : batchClashes(named))
        clashes->append(clash.message);
    // The named list has one entry for each input in the same order, so index i still finds its
    // audio flag; a missing flag reads as false.
    for (int i = 0; i < named.size(); ++i)
        items.append({{named.at(i).source}, named.at(i).destination, audio.value(i)});
    return items;
}

} // namespace qor::cli
