// The join page with the clips people have: a mix of sizes, frame rates and a clip without sound
// is brought to the first clip's shape; matching clips join without re-encoding when asked; a file
// that is no video is refused before anything runs, by name.
#include "core/jobs/keptstreams.h"
#include "support/media.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

bool makeClip(const QString &path, const QString &size, const QString &rate, bool sound)
{
    QStringList args{"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                     QStringLiteral("testsrc2=size=%1:rate=%2:duration=1").arg(size, rate)};
    if (sound)
        args << "-f" << "lavfi" << "-i" << "sine=frequency=440:duration=1:sample_rate=44100";
    args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-pix_fmt" << "yuv420p";
    if (sound)
        args << "-c:a" << "aac" << "-shortest";
    args << path;
    return media::run(QStringLiteral("ffmpeg"), args);
}

void addAndJoin(TestWindow &t, const QStringList &videos, const QString &destination)
{
    t.dialogs.chooseMany(videos);
    t.click("Button21");
    t.dialogs.choose(destination);
    t.click("Button22");
}

} // namespace

class TestJoinMixed : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mixedClipsAreBroughtToTheFirst();
    void losslessWhenTheClipsMatch();
    void unreadableClipIsRefusedByName();

private:
    QTemporaryDir m_media;
    QString m_first;   // 320x240, 25 fps, with sound
    QString m_second;  // the same kind
    QString m_odd;     // 160x120, 29.97 fps, no sound
};

void TestJoinMixed::initTestCase()
{
    m_first = m_media.filePath("first.mp4");
    m_second = m_media.filePath("second.mp4");
    m_odd = m_media.filePath("odd.mp4");
    QVERIFY(makeClip(m_first, "320x240", "25", true));
    QVERIFY(makeClip(m_second, "320x240", "25", true));
    QVERIFY(makeClip(m_odd, "160x120", "30000/1001", false));
}

void TestJoinMixed::mixedClipsAreBroughtToTheFirst()
{
    TestWindow t;
    QStringList seen;
    connect(&t.window->statusLine(), &qor::StatusLine::textChanged, this,
            [&seen](const QString &text) { seen.append(text); });
    const QString destination = t.temp.filePath("joined.mp4");
    addAndJoin(t, {m_first, m_odd}, destination);

    QCOMPARE(t.status(), qor::doneText({}));
    const QString brought =
        texts::jobs("%1 of %2 clips brought to %3x%4, %5 fps").arg(1).arg(2).arg(320).arg(240).arg(25);
    QVERIFY2(seen.join('\n').contains(brought), qPrintable(seen.join('\n')));
    QVERIFY(qAbs(media::duration(destination) - 2.0) < 0.2);
    QCOMPARE(media::frameAt(destination, 1.5).size(), QSize(320, 240)); // the small clip, fitted
    QVERIFY(media::streamTypes(destination).contains("audio")); // silence where the clip had none
}

void TestJoinMixed::losslessWhenTheClipsMatch()
{
    TestWindow t;
    t.child<QCheckBox>("chkJoinLossless")->setChecked(true);
    const QString destination = t.temp.filePath("joined.mp4");
    addAndJoin(t, {m_first, m_second}, destination);

    QCOMPARE(t.status(), qor::doneText({}));
    QVERIFY(t.commandLog().join('\n').contains(" -c copy "));
    QVERIFY(qAbs(media::duration(destination) - 2.0) < 0.2);

    // Clips that differ are re-encoded, and the job says why.
    const QString mixed = t.temp.filePath("mixed.mp4");
    t.click("Button23");
    addAndJoin(t, {m_first, m_odd}, mixed);
    QVERIFY2(t.status().startsWith(texts::done({texts::before(texts::jobs("no lossless join: %1"))}).chopped(1)),
             qPrintable(t.status()));
    QVERIFY(qAbs(media::duration(mixed) - 2.0) < 0.2);
}

void TestJoinMixed::unreadableClipIsRefusedByName()
{
    TestWindow t;
    const QString notes = t.temp.filePath("notes.mp4");
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("these are not moving pictures\n");
    file.close();
    const QString destination = t.temp.filePath("joined.mp4");
    addAndJoin(t, {m_first, notes}, destination);

    QVERIFY2(t.status().startsWith(texts::jobs("Cannot join: %1")
                                       .arg(texts::before(texts::jobs("%1 cannot be read (%2).")) + "\"notes.mp4\"")),
             qPrintable(t.status()));
    QVERIFY(t.commandLog().isEmpty()); // nothing ran
    QVERIFY(!QFileInfo::exists(destination));
}

QTEST_MAIN(TestJoinMixed)
#include "tst_joinmixed.moc"
