#pragma once

#include "core/appenvironment.h"
#include "app/mainwindow.h"
#include "support/modalwatcher.h"
#include "support/scripteddialogs.h"

#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// The real main window with the real ffmpeg and sox, its work folder inside a temporary
// folder of the test, its file dialogs answered by the test and the addresses it opens recorded.
struct TestWindow
{
    // The tools default to the real ffmpeg and sox found on PATH.
    explicit TestWindow(const QString &ffmpeg = QString(), const QString &sox = QString());

    template<typename T>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    void click(const char *buttonName);
    void setText(const char *fieldName, const QString &text);
    QString text(const char *fieldName) const;
    QString status() const;
    QStringList commandLog() const;

    QTemporaryDir temp;
    ScriptedFileDialogs dialogs;
    ModalWatcher watcher;
    QList<QUrl> opened;
    std::unique_ptr<qor::TfrmQorZRB> window;
};

// An environment whose tools are the given programs (the fake tool, a missing file, ...).
qor::AppEnvironment environmentWith(const QString &tempFolder, const QString &ffmpeg, const QString &sox);
