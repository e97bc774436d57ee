#pragma once

#include <QWidget>

namespace qor {

// "Planned features / O que terá": what is planned, in English and Portuguese.
class PlannedFeaturesPage : public QWidget
{
    Q_OBJECT
public:
    explicit PlannedFeaturesPage(QWidget *pages);
};

} // namespace qor
