#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace qor {

// A job's result, written first in a private folder beside the destination (beside the file it
// leads to, when it is a symbolic link), under the destination's own name (so the tool picks the
// same format), and moved over the destination in one step only once it is complete and
// verified. Until then the destination is exactly as it was; a result that is not committed is
// removed with its folder.
class PendingResult
{
public:
    explicit PendingResult(QString destination);
    ~PendingResult();

    // Creates the private folder; false with the reason in words when the destination's
    // folder cannot take it.
    bool prepare(QString *error);
    QString destination() const { return m_destination; }
    // Where the tool writes the result.
    QString path() const { return m_path; }
    // Moves the result over the destination (over the file a symbolic link points to, when the
    // destination is one), replacing it atomically.
    bool commit(QString *error);
    void discard();

private:
    QString m_destination;
    QString m_target; // the file that is replaced: the destination, or what its links lead to
    QString m_path;
    std::unique_ptr<QTemporaryDir> m_folder;
};

// The hidden folders' names begin with this.
extern const QString ResultFolderPrefix;

// Replaces target by source in one step (rename(2); MoveFileEx on Windows).
bool replaceFile(const QString &source, const QString &target, QString *error);

} // namespace qor
