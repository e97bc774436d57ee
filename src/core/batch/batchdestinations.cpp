/*
 * Names the file each batch item will write and reports the items that would overwrite one
 * another's results or sources. nameBatchDestinations resolves each source, lets the proposer name
 * its result, moves that name to the output folder if there is one, and passes the finished list
 * to batchClashes.
 */
#include "core/batch/batchdestinations.h"

#include "core/files/filekind.h"
#include "core/files/filenameparts.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

namespace qor {

namespace {

// The form two names of one file share, when they differ only in the ways a path can.
QString pathKey(const QString &path)
{
    // Expects an absolute path. /v/./x/../a.wav becomes /v/a.wav; symbolic links are not followed,
    // so two links to one file keep two keys.
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
#ifdef Q_OS_WIN
    return clean.toCaseFolded();
#else
    return clean;
#endif
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString destinationInFolder(const QString &proposed, const QString &source, const QString &outputFolder)
{
    if (outputFolder.isEmpty())
        return destinationPath(proposed, inputPath(source));
    // Cuts the folder off by its length: /v/a_QorNR.wav with /out gives /out/a_QorNR.wav. The name
    // left must not begin with a separator, since filePath returns an absolute path unchanged.
    const QString name = proposed.mid(folderPart(proposed).size());
    return QDir(inputPath(outputFolder)).filePath(name);
}

BatchDestinations nameBatchDestinations(const QStringList &sources, const DestinationProposer &propose,
                                        const QString &outputFolder)
{
    BatchDestinations named;
    named.items.reserve(sources.size());
    for (const QString &source : sources) {
        // Proposed from the whole path: a relative proposal would be read from the source's folder again.
        const QString path = inputPath(source);
        named.items.append({path, destinationInFolder(propose(path), path, outputFolder)});
    }
    named.clashes = batchClashes(named.items);
    return named;
}

QList<BatchClash> batchClashes(const QList<BatchItem> &items)
{
    // Filled for the whole batch before the first destination is checked, so writing over the
    // source of a later item is found too. A source listed twice keeps its last index.
    QHash<QString, int> sourceOf;
    for (int i = 0; i < items.size(); ++i)
        sourceOf.insert(pathKey(inputPath(items.at(i).source)), i);
    QHash<QString, int> writerOf;
    QList<BatchClash> clashes;
    for (int i = 0; i < items.size(); ++i) {
        const BatchItem &item = items.at(i);
        const QString destination = destinationPath(item.destination, inputPath(item.source));
        const QString key = pathKey(destination);
        // The first writer stays in the map: if items 0, 1 and 2 share a destination, 1 and 2 are
        // each reported against 0. Skipping the source check after this leaves an item with at
        // most one clash.
        if (const auto earlier = writerOf.constFind(key); earlier != writerOf.constEnd()) {
            const BatchItem &first = items.at(*earlier);
            clashes.append({BatchClash::Kind::SameDestination, i, *earlier,
                            QCoreApplication::translate("qor::Batch",
                                                        "%1 and %2 would both be saved as %3. Choose an output folder, "
                                                        "or process them apart.")
                                .arg(shown(first.source), shown(item.source), shown(destination))});
            continue;
        }
        writerOf.insert(key, i);
        // An item's own source is the job's check: it says so in the window's words.
        if (const auto read = sourceOf.constFind(key); read != sourceOf.constEnd() && *read != i) {
            clashes.append({BatchClash::Kind::DestinationIsSource, i, *read,
                            QCoreApplication::translate("qor::Batch",
                                                        "%1 would be saved as %2, which is another of the files to "
                                                        "process. Choose an output folder.")
                                .arg(shown(item.source), shown(destination))});
        }
    }
    return clashes;
}

} // namespace qor
