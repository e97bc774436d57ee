#pragma once

#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace qor {

// The window's smallest size as measured at an earlier start. Measuring it needs every page built
// and laid out; remembered, the window opens at its right size with only the page in front built.
// It holds for the circumstances it was measured in (the program's version, the language, the
// font, the style, the screen's scale and dots per inch), and is measured again at every start.
class RememberedSize
{
public:
    // Kept in file; an empty name keeps nothing.
    explicit RememberedSize(QString file) : m_file(std::move(file)) {}

    // Where the program keeps it: <AppConfigLocation>/window.ini.
    static QString defaultFile();
    // What the smallest size of the window depends on, as one text.
    static QString circumstances(const QWidget &window);

    std::optional<QSize> recall(const QString &circumstances) const;
    void keep(const QString &circumstances, const QSize &size) const;

private:
    QString m_file;
};

} // namespace qor
