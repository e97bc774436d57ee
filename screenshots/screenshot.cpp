// Saves a picture of each page of the main window, for the README and for checking the
// layout by eye: screenshot <folder>. Run it under Xvfb to see the real platform's fonts.
// Then the window at its minimum size (window-minimum.png), the noise page with a noisy spoken
// recording, its waveform, the noise-only stretch "Find the noise" marked on it, the suggested
// value and the status area after the job ("Done!" and the file it made); last the watermark page
// with a logo placed on a video and its preview; then the queue page with items in each state
// (queue.png).
#include "core/program/appenvironment.h"
#include "app/jobhost.h"
#include "app/mainwindow.h"
#include "app/noisestrip.h"
#include "app/queuehost.h"
#include "app/queueview.h"
#include "app/watermarkpreviewview.h"
#include "app/waveformview.h"
#include "core/program/filedialog.h"
#include "core/program/uilanguage.h"
#include "core/jobs/keptstreams.h"
#include "core/noise/noisefinder.h"
#include "core/queue/queueadd.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

// Speech with pauses, over a steady brown noise: what the noise page is for.
static bool makeNoisyRecording(const QString &folder, QString *path)
{
    const QString speech = folder + QStringLiteral("/speech.wav");
    const QString noisy = folder + QStringLiteral("/interview.wav");
    const auto run = [](const QString &program, const QStringList &arguments) {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished(60000) && process.exitCode() == 0;
    };
    if (!run(QStringLiteral("espeak-ng"),
             {QStringLiteral("-w"), speech, QStringLiteral("-g"), QStringLiteral("12"),
              QStringLiteral("Welcome back. [[_::_::_::_::_::_::_::_::_::_::_::_::_::_::_::_::_::_::_::_::_::_::_::_::_]] "
                             "Today we talk about noise, and how to take it out of a recording.")}))
        return false;
    if (!run(QStringLiteral("ffmpeg"),
             {QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"),
              QStringLiteral("-i"), speech, QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
              QStringLiteral("anoisesrc=color=brown:amplitude=0.05:sample_rate=22050"),
              QStringLiteral("-filter_complex"),
              QStringLiteral("[0]adelay=1000,apad=pad_dur=1[s];[s][1]amix=inputs=2:duration=first:normalize=0"),
              noisy}))
        return false;
    *path = noisy;
    return true;
}

// Answers "Open file..." with the recording, as the user would pick it.
class PickRecording : public qor::FileDialogBackend
{
public:
    QString path;
    bool execute(qor::FileDialog &dialog) override
    {
        dialog.fileName = path;
        return true;
    }
};

// A moving test picture, and a round logo with a transparent background to lay on it.
static bool makeWatermarkInputs(const QString &folder, QString *video, QString *logo)
{
    *video = folder + QStringLiteral("/holiday.mp4");
    *logo = folder + QStringLiteral("/logo.png");
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
                  {QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                   QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("testsrc2=size=1280x720:rate=25:duration=5"), QStringLiteral("-pix_fmt"),
                   QStringLiteral("yuv420p"), *video});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return false;
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(20, 30, 60, 220));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 400, 200), 40, 40);
    painter.setBrush(QColor(255, 176, 0));
    painter.drawPolygon(QPolygonF({QPointF(60, 50), QPointF(60, 150), QPointF(145, 100)}));
    QFont font = painter.font();
    font.setPixelSize(90);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(170, 0, 220, 200), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Qor"));
    painter.end();
    return image.save(*logo, "PNG");
}

// A queue part of the way through: a few files of each job, in the states an item goes through.
static void fillQueue(qor::QueueModel &model)
{
    using qor::QueueState;
    const QString videos = QStringLiteral("/home/me/Videos/");
    const QString lectures = QStringLiteral("/home/me/Lectures/");
    struct Shown
    {
        qor::QueueItem item;
        QList<QueueState> states;
        QString result;
        double progress;
    };
    qor::NoiseRemovalRequest noise;
    noise.audio = true;
    noise.removalValue = QStringLiteral("0.21");
    const auto lecture = [&](const QString &name) {
        noise.source = lectures + name;
        noise.destination = qor::proposeNoiseDestination(noise.source, true);
        return qor::noiseQueueItems(noise, {noise.source}, {}).first();
    };
    qor::FoundNoise found;
    found.stretch = {3.1, 5.0};
    found.levelDb = -51;
    found.speechDb = -40;
    const QList<Shown> shown{
        {qor::watermarkQueueItem({videos + "holiday.mp4", videos + "logo.png", videos + "holiday_watermark.mp4", {}, {}}),
         {QueueState::Ready, QueueState::Running, QueueState::Done}, qor::doneText({}), 1},
        {lecture(QStringLiteral("lecture01.mp3")), {QueueState::Ready, QueueState::Running, QueueState::Done},
         qor::doneText({}), 1},
        {qor::watermarkQueueItem({videos + "broken.mp4", videos + "logo.png", videos + "broken_watermark.mp4", {}, {}}),
         {QueueState::Ready, QueueState::Running, QueueState::Failed},
         QCoreApplication::translate("qor::PlainMessages", "\"%1\" is damaged or was never finished (a recording "
                                                           "cut off?). Try another copy of it.")
             .arg(QStringLiteral("broken.mp4")),
         0},
        {lecture(QStringLiteral("lecture02.mp3")), {QueueState::Ready, QueueState::Running}, QString(), 0.41},
        {lecture(QStringLiteral("lecture03.mp3")), {QueueState::Reading, QueueState::Ready},
         qor::describeFoundNoise(found), 0},
        {lecture(QStringLiteral("lecture04.mp3")), {QueueState::Reading, QueueState::NeedsYou},
         qor::describeFoundNoise(std::nullopt), 0},
        {lecture(QStringLiteral("lecture05.mp3")), {QueueState::Reading}, QString(), 0},
        {qor::joinQueueItem({{videos + "day1.mp4", videos + "day2.mp4", videos + "day3.mp4"}, videos + "trip.mp4",
                             {}, {}, true, {}}),
         {QueueState::Ready}, QString(), 0},
    };
    for (const Shown &entry : shown) {
        model.add(entry.item);
        const quint64 id = model.items().last().id;
        for (const QueueState state : entry.states)
            model.setState(id, state, state == entry.states.last() ? entry.result : QString());
        model.setProgress(id, entry.progress);
        if (entry.result == qor::describeFoundNoise(found))
            model.setReading(id, {found.stretch, false, found.snrDb(), found.levelDb});
    }
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    const qor::AppEnvironment environment = qor::computeAppEnvironment(
        QCoreApplication::applicationDirPath() + qor::folderSeparator(), QProcessEnvironment::systemEnvironment(),
        QDateTime::currentDateTime());
    // "--system-language": only the first window, in the system's language, as
    // window-<language>.png (LANG=pt_BR.UTF-8 gives window-pt_BR.png).
    const bool systemLanguage = argc > 2 && QByteArray(argv[2]) == "--system-language";
    if (systemLanguage)
        qor::UiLanguage::install(app);
    qor::MainWindow window(environment);
    window.show();

    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("abas"));
    if (systemLanguage) {
        QTimer::singleShot(500, [&] {
            const QString name = QStringLiteral("window-%1.png").arg(QLocale::system().name());
            QApplication::exit(window.grab().save(QDir(folder).filePath(name)) ? 0 : 1);
        });
        return app.exec();
    }
    QTemporaryDir media;
    int saved = 0;
    std::function<void()> showWatermarkPreview;
    QTimer::singleShot(500, [&] {
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
            const QString name = i == 0 ? QStringLiteral("window.png") : QStringLiteral("page%1.png").arg(i + 1);
            if (window.grab().save(QDir(folder).filePath(name)))
                ++saved;
        }
        // The smallest window, on the page that needs the most room.
        pages->setCurrentIndex(2);
        const QSize opened = window.size();
        window.resize(window.minimumSize());
        QCoreApplication::processEvents();
        if (window.grab().save(QDir(folder).filePath(QStringLiteral("window-minimum.png"))))
            ++saved;
        window.resize(opened);
        QCoreApplication::processEvents();
        QString recording;
        showWatermarkPreview = [&] {
            QString video;
            QString logo;
            if (!makeWatermarkInputs(media.path(), &video, &logo)) {
                QApplication::exit(1);
                return;
            }
            pages->setCurrentIndex(0);
            auto *preview = window.findChild<qor::WatermarkPreviewView *>(QStringLiteral("watPreview"));
            QObject::connect(preview, &qor::WatermarkPreviewView::pictureShown, &window, [&] {
                if (window.grab().save(QDir(folder).filePath(QStringLiteral("watermark-preview.png"))))
                    ++saved;
                // Kept in the picture's own folder: the user's queue is not touched.
                window.queue().setQueueFile(media.filePath(QStringLiteral("queue.json")));
                fillQueue(window.queue().model());
                pages->setCurrentIndex(3);
                auto *view = window.findChild<qor::QueueView *>(QStringLiteral("queueList"));
                view->selectId(window.queue().model().items().at(4).id);
                QTimer::singleShot(300, &window, [&] {
                    if (window.grab().save(QDir(folder).filePath(QStringLiteral("queue.png"))))
                        ++saved;
                    QApplication::quit();
                });
            });
            window.findChild<QComboBox *>(QStringLiteral("watPosition"))->setCurrentIndex(8); // bottom right
            window.findChild<QSpinBox *>(QStringLiteral("watMargin"))->setValue(4);
            window.findChild<QSpinBox *>(QStringLiteral("watSize"))->setValue(20);
            window.findChild<QSpinBox *>(QStringLiteral("watOpacity"))->setValue(80);
            window.findChild<QLineEdit *>(QStringLiteral("watVideoSalvar"))
                ->setText(QStringLiteral("/home/me/Videos/holiday_watermark.mp4"));
            window.findChild<QLineEdit *>(QStringLiteral("watWatermark"))->setText(logo);
            window.findChild<QLineEdit *>(QStringLiteral("watVideo"))->setText(video);
        };
        if (!makeNoisyRecording(media.path(), &recording)) {
            QApplication::exit(1);
            return;
        }
        pages->setCurrentIndex(2);
        auto *waveform = window.findChild<qor::WaveformView *>(QStringLiteral("noiseWaveform"));
        // The noise found, its suggestion shown, and the job run: "Done!" and the file it made below.
        QObject::connect(&window.jobs(), &qor::JobHost::jobFinished, &window, [&] {
            QTimer::singleShot(300, &window, [&] {
                if (window.grab().save(QDir(folder).filePath(QStringLiteral("noise-waveform.png"))))
                    ++saved;
                showWatermarkPreview();
            });
        });
        QObject::connect(waveform, &qor::WaveformView::envelopeReady, &window, [&] {
            window.findChild<QPushButton *>(QStringLiteral("btFindNoise"))->click();
            QTimer::singleShot(300, &window, [&] {
                window.findChild<QPushButton *>(QStringLiteral("btUseSuggestion"))->click();
                window.findChild<QPushButton *>(QStringLiteral("Button3"))->click();
            });
        });
        // Chosen through "Open file...", so that the page reads it as it reads any choice.
        static PickRecording pick;
        pick.path = recording;
        window.setFileDialogBackend(&pick);
        window.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    app.exec();
    return saved == pages->count() + 4 ? 0 : 1;
}
