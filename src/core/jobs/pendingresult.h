#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace qor {

class HeldDestination;
class ResultFolder;

// A job's result, written first in a private folder beside the destination (beside the file it
// leads to, when it is a symbolic link), under the destination's own name (so the tool picks the
// same format), and moved over the destination in one step only once it is complete and
// verified. Until then the destination is exactly as it was; a result that is not committed is
// removed with its folder. The destination and the private folder are opened once, when the
// result is prepared, and the commit acts on what was opened then, never on a name looked up
// again: a name swapped for a link meanwhile leads nowhere.
class PendingResult
{
public:
    explicit PendingResult(QString destination);
    // Moved whole: a result being saved is handed to the saving, which may outlive its job.
    PendingResult(PendingResult &&other) noexcept;
    // Lets go of what this one held first; handed back so once it was prepared elsewhere.
    PendingResult &operator=(PendingResult &&other) noexcept;
    ~PendingResult();

    // Opens the destination and creates the private folder; false with the reason in words when
    // the destination's folder cannot take it.
    bool prepare(QString *error);
    QString destination() const { return m_destination; }
    // Where the tool writes the result.
    QString path() const { return m_path; }
    // Moves the result over the destination (over the file a symbolic link points to, when the
    // destination is one), replacing it atomically; a file with other names (hard links) is
    // written over in place instead. Refused, leaving the destination as it is, when its name no
    // longer leads to the file opened by prepare(). stillWanted, when given, is asked last,
    // just before the destination is touched: when it says no, nothing is replaced, and the
    // commit gives false with an empty error. It runs on the saving's thread.
    bool commit(QString *error, const std::function<bool()> &stillWanted = {});
    void discard();

    // A test seam: called at the start of every commit (on the saving's thread), after the job's
    // checks and before anything is written, so that a test can change the files at that very
    // moment.
    static void setBeforeCommit(std::function<void(const PendingResult &result)> hook);
    // A test seam: called at the start of every prepare (on the preparing thread), once the job's
    // files were checked and before the destination's folder is opened.
    static void setBeforePrepare(std::function<void(const PendingResult &result)> hook);

private:
    bool commitOpened(QString *error);
    // Whether the commit may go on to replace the destination.
    bool mayReplace() const { return !m_stillWanted || m_stillWanted(); }

    QString m_destination;
    QString m_target; // the file that is replaced: the destination, or what its links lead to
    QString m_path;
    std::unique_ptr<HeldDestination> m_held;
    std::unique_ptr<ResultFolder> m_folder;
    std::function<bool()> m_stillWanted; // during a commit only
};

// The hidden folders' names begin with this.
extern const QString ResultFolderPrefix;

// Replaces target by source in one step (rename(2); MoveFileEx on Windows).
bool replaceFile(const QString &source, const QString &target, QString *error);

} // namespace qor
