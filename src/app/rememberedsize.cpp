/*
 * Keeps one window size in an ini file together with a text describing the conditions it was
 * measured under, and hands it back only while that text is the same.
 */
#include "app/rememberedsize.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QWidget>

namespace qor {

namespace {

const QString CircumstancesKey = QStringLiteral("smallest/circumstances");
const QString SizeKey = QStringLiteral("smallest/size");

} // namespace

QString RememberedSize::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/window.ini");
}

QString RememberedSize::circumstances(const QWidget &window)
{
    // Compared as a whole, so a change in one part, such as a pixel ratio going from 1 to 1.5,
    // makes the kept size void.
    return QStringList{QCoreApplication::applicationVersion(), QLocale::system().uiLanguages().join(QLatin1Char(',')),
                       QApplication::font().key(), QApplication::style()->name(),
                       QString::number(window.devicePixelRatioF()), QString::number(window.logicalDpiY())}
        .join(QLatin1Char('|'));
}

std::optional<QSize> RememberedSize::recall(const QString &circumstances) const
{
    if (m_file.isEmpty())
        return std::nullopt;
    const QSettings settings(m_file, QSettings::IniFormat);
    const QSize size = settings.value(SizeKey).toSize();
    // A missing or unreadable entry gives an invalid size, which counts as empty; so does one with
    // a width or height of 0.
    if (settings.value(CircumstancesKey).toString() != circumstances || size.isEmpty())
        return std::nullopt;
    return size;
}

void RememberedSize::keep(const QString &circumstances, const QSize &size) const
{
    if (m_file.isEmpty())
        return;
    QSettings settings(m_file, QSettings::IniFormat);
    settings.setValue(CircumstancesKey, circumstances);
    settings.setValue(SizeKey, size);
}

} // namespace qor
