/*
 * Supplies the texts and stored keys for the noise page's cleaner choices. The list fixes their
 * order, and reading a key back searches that same list.
 */
#include "core/noise/cleaner.h"

#include <QCoreApplication>

namespace qor {

QList<Cleaner> cleanerChoices()
{
    return {Cleaner::NoiseProfile, Cleaner::Spectral, Cleaner::Automatic};
}

QString cleanerName(Cleaner cleaner)
{
    switch (cleaner) {
    case Cleaner::NoiseProfile:
        return QCoreApplication::translate("qor::Cleaner", "Noise profile (sox)");
    case Cleaner::Spectral:
        return QCoreApplication::translate("qor::Cleaner", "Spectral (ffmpeg)");
    case Cleaner::Automatic:
        // Leaves the switch for the return below it, which also answers a value outside the enum.
        break;
    }
    return QCoreApplication::translate("qor::Cleaner", "Automatic");
}

QString cleanerWord(Cleaner cleaner)
{
    // Automatic is not a cleaner that runs, so settle it first: here it would read as "noise
    // profile".
    return cleaner == Cleaner::Spectral ? QCoreApplication::translate("qor::Cleaner", "spectral")
                                        : QCoreApplication::translate("qor::Cleaner", "noise profile");
}

QString cleanerKey(Cleaner cleaner)
{
    switch (cleaner) {
    case Cleaner::NoiseProfile:
        return QStringLiteral("sox");
    case Cleaner::Spectral:
        return QStringLiteral("spectral");
    case Cleaner::Automatic:
        break;
    }
    return QStringLiteral("automatic");
}

std::optional<Cleaner> cleanerFromKey(const QString &key)
{
    // Comparing with cleanerKey() keeps both directions in step; an unknown key gives nullopt.
    for (Cleaner cleaner : cleanerChoices()) {
        if (cleanerKey(cleaner) == key)
            return cleaner;
    }
    return std::nullopt;
}

} // namespace qor
