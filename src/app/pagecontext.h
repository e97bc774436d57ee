#pragma once

#include "core/media/encodingsettings.h"
#include "core/program/filedialog.h"
#include "core/media/watermarkplacement.h"

#include <functional>

class QLineEdit;

namespace qor {

class JobHost;
class QueueHost;

// What the job pages share: the one job host, the window's file dialogs, the common options,
// a way to open a web page, and the watermark's placement set on the watermark page.
struct PageContext
{
    JobHost &jobs;
    FileDialogs &dialogs;
    std::function<EncodingSettings()> encodingSettings;
    std::function<void(const QString &address)> openPage;
    std::function<WatermarkPlacement()> watermarkPlacement = [] { return WatermarkPlacement(); };
    // Where "Add to queue" and "Add files..." put their items; none: the pages offer no queue.
    QueueHost *queue = nullptr;
};

// "Load image...": the PNG dialog, its choice written into the field.
void chooseWatermarkImage(FileDialogs &dialogs, QLineEdit *field);
// A file dropped on the field counts as chosen in that dialog; then the field shows it, or
// chosen() runs when given.
void acceptDroppedFile(QLineEdit *field, FileDialog &dialog, std::function<void()> chosen = {});

} // namespace qor
