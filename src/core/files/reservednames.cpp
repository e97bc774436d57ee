#include "core/files/reservednames.h"

#include <QRegularExpression>

namespace qor {

WindowsName windowsNameKind(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return WindowsName::Plain;
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return WindowsName::LosesItsEnding;
    // The device is named by what comes before the first dot, blanks before it dropped; a
    // superscript digit counts as a digit ("COM¹").
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|(COM|LPT)[0-9\u00b9\u00b2\u00b3]) *(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return device.match(name).hasMatch() ? WindowsName::Device : WindowsName::Plain;
}

} // namespace qor
