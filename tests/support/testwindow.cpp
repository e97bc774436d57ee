#include "support/testwindow.h"

#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

qor::AppEnvironment environmentWith(const QString &tempFolder, const QString &ffmpeg, const QString &sox)
{
    qor::AppEnvironment env;
    env.TempDir = qor::createWorkFolder(tempFolder + QLatin1Char('/'), QDateTime::currentDateTime());
    env.FfmpegPath = qor::quotedPath(ffmpeg);
    env.SoxPath = qor::quotedPath(sox);
    return env;
}

TestWindow::TestWindow(const QString &ffmpeg, const QString &sox)
{
    window = std::make_unique<qor::TfrmQorZRB>(environmentWith(
        temp.path(), ffmpeg.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ffmpeg")) : ffmpeg,
        sox.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("sox")) : sox));
    window->setFileDialogBackend(&dialogs);
    window->setUrlOpener([this](const QUrl &url) {
        opened.append(url);
        return true;
    });
    window->consoleRunner().setGracePeriod(1000);
    window->show();
}

void TestWindow::click(const char *buttonName)
{
    QPushButton *button = child<QPushButton>(buttonName);
    QVERIFY2(button, buttonName);
    button->click();
}

void TestWindow::setText(const char *fieldName, const QString &text)
{
    child<QLineEdit>(fieldName)->setText(text);
}

QString TestWindow::text(const char *fieldName) const
{
    return child<QLineEdit>(fieldName)->text();
}

QString TestWindow::status() const
{
    return window->statusLine().text();
}

QStringList TestWindow::commandLog() const
{
    const QString log = child<QPlainTextEdit>("Memo1")->toPlainText();
    return log.isEmpty() ? QStringList{} : log.split(QLatin1Char('\n'));
}
