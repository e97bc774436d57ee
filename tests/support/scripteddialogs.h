#pragma once

#include "core/program/filedialog.h"

#include <QList>
#include <QStringList>

// Answers the window's file dialogs as a person would, in the order the test queued the
// answers, and remembers what each dialog showed when it opened.
class ScriptedFileDialogs : public qor::FileDialogBackend
{
public:
    struct Shown
    {
        QString dialog;      // janOpen, janSave, janOpenIMG, openMulti
        QString fileName;    // the name it opened on
        QString defaultExt;
        QStringList nameFilters;
    };

    void choose(const QString &file) { m_answers.append(QStringList{file}); }
    void chooseMany(const QStringList &files) { m_answers.append(files); }
    void cancel() { m_answers.append(QStringList{}); }

    bool execute(qor::FileDialog &dialog) override;

    QList<Shown> shown;
    int unexpected = 0; // dialogs that opened with no answer queued (they were cancelled)
    int pending() const { return int(m_answers.size()); }

private:
    QList<QStringList> m_answers;
};
