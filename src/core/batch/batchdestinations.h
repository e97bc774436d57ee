#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qor {

// Where each file of a batch (the queue's items, the command line's inputs) is saved, and the
// clashes that must be refused before any of them runs: two items writing the same file, the
// later one over the first one's result, or an item writing over a file another item still has
// to read. Names are compared as paths (made absolute, "." and ".." resolved; ignoring letter
// case on Windows); each job still checks its own files (links, hard links) when it starts.

// One file of a batch and the file its job writes.
struct BatchItem
{
    QString source;
    QString destination;
};

struct BatchClash
{
    enum class Kind {
        SameDestination,     // item writes what `other`, an earlier item, writes too
        DestinationIsSource, // item writes over `other`'s source
    };
    Kind kind = Kind::SameDestination;
    int item = -1;
    int other = -1;
    QString message; // the sentence that refuses it, in the user's language
};

struct BatchDestinations
{
    QList<BatchItem> items;
    QList<BatchClash> clashes; // in the items' order
    bool ok() const { return clashes.isEmpty(); }
    // The first clash's sentence, or empty.
    QString problem() const { return clashes.isEmpty() ? QString() : clashes.first().message; }
};

// The destination the page would propose for a source ("<folder><name>_QorNR.wav").
using DestinationProposer = std::function<QString(const QString &source)>;

// The proposed name moved into outputFolder when one is given; as proposed otherwise. A relative
// proposal lies in its source's folder, as the jobs read it.
QString destinationInFolder(const QString &proposed, const QString &source, const QString &outputFolder);

// Names every source's destination as the page proposes it, in its own folder or in
// outputFolder, and finds the clashes between them.
BatchDestinations nameBatchDestinations(const QStringList &sources, const DestinationProposer &propose,
                                        const QString &outputFolder = {});

// The clashes between items whose destinations are already named.
QList<BatchClash> batchClashes(const QList<BatchItem> &items);

} // namespace qor
