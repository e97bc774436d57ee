#pragma once

#include <QWidget>

#include <functional>

class QPushButton;
class QUrl;

namespace qor {

class ElidedLabel;

// In the status area after a job: the file it made with "Show in folder" and "Open", or, when it
// failed, "Details..." with the tool's own words. It stays until the next job starts. When nothing
// on the system could open the file or its folder, it says so.
class ResultBar : public QWidget
{
    Q_OBJECT
public:
    // open: hands an address to the desktop; false when nothing could open it.
    ResultBar(std::function<bool(const QUrl &)> open, QWidget *parent = nullptr);

    void showResult(const QString &path);
    // The failure is told in the status line; the details (the tool's own lines) behind a button.
    void showFailure(const QString &sentence, const QString &details);
    void clear();

    QString result() const { return m_path; }

private:
    void showDetails();
    void openOrSay(const QUrl &address, const QString &failure);

    std::function<bool(const QUrl &)> m_open;
    QString m_path;
    QString m_sentence;
    QString m_details;
    ElidedLabel *m_name;
    QPushButton *m_showInFolder;
    QPushButton *m_openResult;
    QPushButton *m_detailsButton;
};

} // namespace qor
