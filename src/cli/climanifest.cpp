/*
 * Turns one line of a JSON-lines file back into a command line, so a manifest job can take the
 * same way through the parser as typed arguments. The index picks the line, the line's object
 * becomes arguments, and the run's own options follow. Denoise lines are written here too, with
 * the option names the parser knows. A failed read returns false with a translated message and
 * leaves the argument list untouched.
 */
#include "cli/climanifest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qor::cli {

std::optional<int> manifestIndex(const QString &index, const QProcessEnvironment &environment)
{
    QString value = index;
    if (index == QLatin1String("auto")) {
        value.clear();
        // The first variable that is set decides, even if its value is no number; the later ones
        // are then not tried. With none set the value stays empty, which fails the conversion
        // below.
        for (const char *name : {"SLURM_ARRAY_TASK_ID", "JOB_COMPLETION_INDEX", "AWS_BATCH_JOB_ARRAY_INDEX"}) {
            if (environment.contains(QString::fromLatin1(name))) {
                value = environment.value(QString::fromLatin1(name));
                break;
            }
        }
    }
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    if (!ok || number < 0)
        return std::nullopt;
    return number;
}

static QString manifestError(const QString &file, int line, const QString &why)
{
    // The line number is counted from 0 in the code and shown from 1, as editors count.
    return QCoreApplication::translate("qor::Cli", "Line %1 of the manifest %2: %3")
        .arg(line + 1)
        .arg(QDir::toNativeSeparators(file), why);
}

bool manifestCommandLine(const QString &manifestFile, int index, const QStringList &passedOn,
                         QStringList *arguments, QString *error)
{
    QFile file(manifestFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("qor::Cli", "The manifest %1 cannot be read: %2.")
                     .arg(QDir::toNativeSeparators(manifestFile), file.errorString());
        return false;
    }
    int counted = -1;
    int lineNumber = -1;
    QByteArray line;
    while (!file.atEnd() && counted < index) {
        line = file.readLine().trimmed();
        ++lineNumber;
        if (!line.isEmpty() && !line.startsWith('#'))
            ++counted;
    }
    // The loop has then reached the file's end, so counted + 1 is the number of jobs in it.
    if (counted < index) {
        *error = QCoreApplication::translate("qor::Cli", "The manifest %1 has no job %2: it has %3, counted from 0.")
                     .arg(QDir::toNativeSeparators(manifestFile))
                     .arg(index)
                     .arg(counted + 1);
        return false;
    }
    QJsonParseError parseError;
    const QJsonObject job = QJsonDocument::fromJson(line, &parseError).object();
    // A valid line that is an array gives an empty object, which the missing "job" catches.
    if (parseError.error != QJsonParseError::NoError || !job.value("job").isString()) {
        *error = manifestError(manifestFile, lineNumber,
                               QCoreApplication::translate("qor::Cli", "not a JSON object with a \"job\"."));
        return false;
    }
    *arguments = {QCoreApplication::applicationFilePath(), job.value("job").toString()};
    const QJsonValue input = job.value("input");
    if (input.isArray()) {
        for (const QJsonValue &clip : input.toArray())
            arguments->append(clip.toString());
    } else if (input.isString()) {
        arguments->append(input.toString());
    }
    if (job.value("output").isString())
        *arguments << QStringLiteral("--output") << job.value("output").toString();
    const QJsonObject options = job.value("options").toObject();
    // The object hands out its keys sorted, not in the line's order: {"strength": 0.3,
    // "keep-picture": true} becomes --keep-picture --strength 0.3. A flag that is false is left
    // out.
    for (auto option = options.begin(); option != options.end(); ++option) {
        if (option.value().isBool()) {
            if (option.value().toBool())
                arguments->append(QStringLiteral("--") + option.key());
        } else {
            const QString value = option.value().isDouble() ? QString::number(option.value().toDouble())
                                                             : option.value().toString();
            *arguments << QStringLiteral("--") + option.key() << value;
        }
    }
    // After the job's own options: the positional inputs end before no option.
    arguments->append(passedOn);
    return true;
}

QByteArray denoiseManifestLine(const QString &input, const QString &output, const QString &noiseStart,
                               const QString &noiseEnd, const QString &strength)
{
    const QJsonObject options{{"noise", noiseStart + QLatin1Char('-') + noiseEnd}, {"strength", strength}};
    const QJsonObject job{{"job", "denoise"}, {"input", input}, {"output", output}, {"options", options}};
    // Compact output holds no line break, so whoever writes several jobs has to end each line.
    return QJsonDocument(job).toJson(QJsonDocument::Compact);
}

} // namespace qor::cli
