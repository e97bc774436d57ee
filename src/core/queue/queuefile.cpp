/*
 * Turns the queue into a versioned JSON document and back, and keeps it in a file. Writing runs
 * from saveQueue() through queueToJson() and itemJson() to requestJson(); reading runs from
 * loadQueue() through queueFromJson() and itemFrom() to readRequest(), and the two sides must
 * agree on every key. Missing keys take defaults, and an unusable item is dropped while the rest
 * stay. A loaded queue still has the states it was saved with, until takeUpStoredQueue() makes the
 * interrupted items startable again.
 */
#include "core/queue/queuefile.h"

#include "core/files/filenameparts.h"
#include "core/jobs/pendingresult.h"
#include "core/program/ownedfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace qor {

namespace {

// A file with any other number reads as an empty queue, so raising this discards queues already
// stored.
constexpr int FormatVersion = 1;

// Indexed by the enum's integer value when writing and searched for that index when reading: the
// order must follow QueueJobKind, and a new kind needs its name here.
const char *const JobNames[] = {"watermark", "join", "noise"};
// The same rule holds for QueueState. The words are the stored form, so renaming one makes items
// saved under the old word unreadable.
const char *const StateNames[] = {"waiting", "reading", "ready", "needsYou", "running", "done", "failed", "cancelled"};

// The position of the match becomes the enum value: "join" is found at 1 and gives Enum(1). An
// unknown or missing name gives nullopt, not the first value.
template<typename Enum, size_t N>
std::optional<Enum> enumNamed(const char *const (&names)[N], const QString &name)
{
    for (size_t i = 0; i < N; ++i)
        if (name == QLatin1String(names[i]))
            return Enum(i);
    return std::nullopt;
}

QJsonObject settingsJson(const EncodingSettings &settings)
{
    return {{"forceLibx264", settings.forceLibx264}, {"preset", settings.preset}, {"resize", settings.resize},
            {"resolution", settings.resolution}, {"quality", settings.quality}};
}

EncodingSettings settingsFrom(const QJsonObject &json)
{
    // Filled by position, so the order must follow the members of EncodingSettings; two strings
    // swapped here would still compile.
    return {json["forceLibx264"].toBool(), json["preset"].toString(), json["resize"].toBool(),
            json["resolution"].toString(), json["quality"].toString()};
}

QJsonObject placementJson(const WatermarkPlacement &placement)
{
    return {{"position", int(placement.position)}, {"marginPercent", placement.marginPercent},
            {"widthPercent", placement.widthPercent}, {"opacityPercent", placement.opacityPercent}};
}

WatermarkPlacement placementFrom(const QJsonObject &json)
{
    WatermarkPlacement placement;
    // The clamp keeps a number from the file within the enum: -5 becomes 0, and anything too large
    // becomes the last position.
    placement.position = WatermarkPlacement::Position(
        qBound(0, json["position"].toInt(), WatermarkPlacement::PositionCount - 1));
    placement.marginPercent = json["marginPercent"].toDouble(0);
    placement.widthPercent = json["widthPercent"].toDouble(0);
    // A missing opacity reads as 100, since 0 would make the watermark invisible.
    placement.opacityPercent = json["opacityPercent"].toDouble(100);
    return placement;
}

void putOptional(QJsonObject &json, const char *key, const std::optional<double> &value)
{
    // An unset value leaves its key out, which optionalFrom() reads back as unset; a stored 0
    // stays a real value.
    if (value)
        json[QLatin1String(key)] = *value;
}

std::optional<double> optionalFrom(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json[QLatin1String(key)];
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

QJsonObject requestJson(const QueueItem &item)
{
    // Only the request that item.kind names is stored; the item's other two are left out.
    switch (item.kind) {
    case QueueJobKind::Watermark:
        return {{"source", item.watermark.source}, {"image", item.watermark.image},
                {"destination", item.watermark.destination}, {"settings", settingsJson(item.watermark.settings)},
                {"placement", placementJson(item.watermark.placement)}};
    case QueueJobKind::Join:
        return {{"videos", QJsonArray::fromStringList(item.join.videos)}, {"destination", item.join.destination},
                {"watermarkImage", item.join.watermarkImage}, {"settings", settingsJson(item.join.settings)},
                {"keepOriginalQuality", item.join.keepOriginalQuality},
                {"placement", placementJson(item.join.watermarkPlacement)}};
    case QueueJobKind::NoiseRemoval: {
        const NoiseRemovalRequest &noise = item.noise;
        QJsonObject json{{"audio", noise.audio}, {"source", noise.source}, {"destination", noise.destination},
                         {"noiseStart", noise.noiseStart}, {"noiseEnd", noise.noiseEnd},
                         {"removalValue", noise.removalValue}, {"settings", settingsJson(noise.settings)},
                         {"deleteWorkFiles", noise.deleteWorkFiles}, {"keepPicture", noise.keepPicture}};
        putOptional(json, "pausesDb", noise.pausesDb);
        json["cleaner"] = cleanerKey(noise.cleaner);
        return json;
    }
    }
    return {};
}

// item.kind must be set before the call, as it chooses which request is filled.
void readRequest(QueueItem &item, const QJsonObject &json)
{
    switch (item.kind) {
    case QueueJobKind::Watermark:
        item.watermark = {json["source"].toString(), json["image"].toString(), json["destination"].toString(),
                          settingsFrom(json["settings"].toObject()), placementFrom(json["placement"].toObject())};
        return;
    case QueueJobKind::Join: {
        QStringList videos;
        for (const QJsonValue &video : json["videos"].toArray())
            videos << video.toString();
        item.join = {videos, json["destination"].toString(), json["watermarkImage"].toString(),
                     settingsFrom(json["settings"].toObject()), json["keepOriginalQuality"].toBool(),
                     placementFrom(json["placement"].toObject())};
        return;
    }
    case QueueJobKind::NoiseRemoval: {
        NoiseRemovalRequest &noise = item.noise;
        noise.audio = json["audio"].toBool();
        noise.source = json["source"].toString();
        noise.destination = json["destination"].toString();
        noise.noiseStart = json["noiseStart"].toString();
        noise.noiseEnd = json["noiseEnd"].toString();
        noise.removalValue = json["removalValue"].toString();
        noise.settings = settingsFrom(json["settings"].toObject());
        // A missing key means true here, whereas the other flags fall back to false.
        noise.deleteWorkFiles = json["deleteWorkFiles"].toBool(true);
        noise.keepPicture = json["keepPicture"].toBool();
        noise.pausesDb = optionalFrom(json, "pausesDb");
        // A queue kept before the choice existed ran the noise profile.
        noise.cleaner = cleanerFromKey(json["cleaner"].toString()).value_or(Cleaner::NoiseProfile);
        return;
    }
    }
}

QJsonObject itemJson(const QueueItem &item)
{
    // The id is written as text because many JSON readers hold numbers as doubles, which are exact
    // only up to 2^53, while the id has 64 bits. Progress is not stored.
    QJsonObject json{{"id", QString::number(item.id)},
                     {"job", QLatin1String(JobNames[int(item.kind)])},
                     {"state", QLatin1String(StateNames[int(item.state)])},
                     {"result", item.result},
                     {"mediaSeconds", item.mediaSeconds},
                     {"spentSeconds", item.spentSeconds},
                     {"request", requestJson(item)}};
    if (item.kind == QueueJobKind::NoiseRemoval) {
        QJsonObject reading{{"markedByHand", item.reading.markedByHand}};
        if (item.reading.stretch) {
            reading["start"] = item.reading.stretch->start;
            reading["end"] = item.reading.stretch->end;
        }
        putOptional(reading, "snrDb", item.reading.snrDb);
        putOptional(reading, "pausesDb", item.reading.pausesDb);
        // Stored as a number, unlike the job and the state, so the order of NoiseSteadiness is
        // part of the file format.
        reading["steadiness"] = int(item.reading.steadiness);
        reading["lowShareDb"] = item.reading.lowShareDb;
        json["reading"] = reading;
    }
    return json;
}

std::optional<QueueItem> itemFrom(const QJsonObject &json)
{
    const auto kind = enumNamed<QueueJobKind>(JobNames, json["job"].toString());
    const auto state = enumNamed<QueueState>(StateNames, json["state"].toString());
    // Without a known kind there is no telling which request to read, and without a known state no
    // telling what to do with the item.
    if (!kind || !state)
        return std::nullopt;
    QueueItem item;
    item.id = json["id"].toString().toULongLong();
    item.kind = *kind;
    item.state = *state;
    item.result = json["result"].toString();
    item.mediaSeconds = json["mediaSeconds"].toDouble();
    item.spentSeconds = json["spentSeconds"].toDouble();
    readRequest(item, json["request"].toObject());
    const QJsonObject reading = json["reading"].toObject();
    item.reading.markedByHand = reading["markedByHand"].toBool();
    // Both ends or none: a start without an end leaves the stretch unset.
    if (const auto start = optionalFrom(reading, "start"), end = optionalFrom(reading, "end"); start && end)
        item.reading.stretch = NoiseStretch{*start, *end};
    item.reading.snrDb = optionalFrom(reading, "snrDb");
    item.reading.pausesDb = optionalFrom(reading, "pausesDb");
    const int steadiness = reading["steadiness"].toInt();
    // A number outside the range up to Crackle leaves the default in place, so no value without an
    // enumerator gets in.
    if (steadiness >= 0 && steadiness <= int(NoiseSteadiness::Crackle))
        item.reading.steadiness = NoiseSteadiness(steadiness);
    item.reading.lowShareDb = reading["lowShareDb"].toDouble();
    // toULongLong() gives 0 for missing or non-numeric text, so 0 stands for no id. The check
    // comes after readRequest() because source() and destination() are taken from the request.
    if (item.id == 0 || item.destination().isEmpty() || item.source().isEmpty())
        return std::nullopt;
    return item;
}

} // namespace

QString defaultQueueFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/queue.json");
}

QByteArray queueToJson(const StoredQueue &queue)
{
    QJsonArray items;
    for (const QueueItem &item : queue.items)
        items.append(itemJson(item));
    const QJsonObject json{
        {"version", FormatVersion},
        {"noiseValue", queue.noiseValue == QueueNoiseValue::Suggestion ? "suggestion" : "page"},
        {"items", items}};
    return QJsonDocument(json).toJson();
}

StoredQueue queueFromJson(const QByteArray &json)
{
    // Text that is not valid JSON becomes an empty object, whose version reads as 0 and fails the
    // check below.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    StoredQueue queue;
    if (root["version"].toInt() != FormatVersion)
        return queue;
    // Any other word, or none, selects PageValue.
    const bool suggestion = root["noiseValue"].toString() == QLatin1String("suggestion");
    queue.noiseValue = suggestion ? QueueNoiseValue::Suggestion : QueueNoiseValue::PageValue;
    for (const QJsonValue &value : root["items"].toArray())
        if (auto item = itemFrom(value.toObject()))
            queue.items.append(*item);
    return queue;
}

bool saveQueue(const QString &path, const StoredQueue &queue, QString *error)
{
    // An empty queue is kept as no file at all, which loadQueue() reads back as empty. A file that
    // cannot be removed is a failure, because its old items would return at the next load.
    if (queue.items.isEmpty()) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            if (error)
                *error = QFile(path).errorString();
            return false;
        }
        return true;
    }
    // QSaveFile does not create missing folders, and at the first save this one may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit() puts it in place of the old one, so a
    // failure at any of these steps leaves the previous queue as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(queueToJson(queue)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

StoredQueue loadQueue(const QString &path)
{
    QFile file(path);
    // A missing file and an unreadable one both give an empty queue, with no error reported.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return queueFromJson(file.readAll());
}

StoredQueue takeUpStoredQueue(StoredQueue queue)
{
    for (QueueItem &item : queue.items) {
        // Tested before the state is reset below, which would hide that the item had been running.
        if (item.state == QueueState::Running) {
            // The result folder beside the destination names the stopped run as its owner: gone.
            removeAbandonedResultFolders(folderPart(QFileInfo(item.destination()).absoluteFilePath()),
                                         ResultFolderPrefix);
            item.result.clear();
        }
        // An interrupted reading simply starts over. Items in other states, such as done or
        // failed, pass through unchanged.
        if (item.state == QueueState::Running || item.state == QueueState::Reading) {
            item.state = QueueState::Waiting;
            item.progress = 0;
        }
    }
    return queue;
}

} // namespace qor
