/*
 * Puts a picked or dropped file's path into a line edit, or hands a dropped one to a callback.
 */
#include "app/pagecontext.h"

#include "app/filedrop.h"
#include "core/jobs/watermarkjob.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace qor {

void chooseWatermarkImage(FileDialogs &dialogs, QLineEdit *field)
{
    dialogs.openImage.filter = QCoreApplication::translate("qor::PageContext", WatermarkImageFilter);
    if (dialogs.run(dialogs.openImage))
        field->setText(dialogs.openImage.fileName);
}

void acceptDroppedFile(QLineEdit *field, FileDialog &dialog, std::function<void()> chosen)
{
    // The field is the connection's context, so the connection ends with it; dialog is held by
    // reference and must live as long.
    QObject::connect(new FileDropFilter(field), &FileDropFilter::fileDropped, field,
                     [field, &dialog, chosen = std::move(chosen)](const QString &path) {
                         // Set first, so that chosen() can read the path from the dialog.
                         dialog.fileName = path;
                         if (chosen)
                             chosen();
                         else
                             field->setText(path);
                     });
}

} // namespace qor
