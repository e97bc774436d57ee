#pragma once

#include "app/pagecontext.h"

#include <QWidget>

class QPushButton;

namespace qor {

class LabeledEdit;

// "Watermark": a video, where to save it, and the PNG to lay over every frame.
class WatermarkPage : public QWidget
{
    Q_OBJECT
public:
    WatermarkPage(PageContext context, QWidget *pages);

    void createWatermarkedVideo();

private:
    void openSource();
    void sourceChosen();
    void chooseDestination();

    PageContext m_context;
    LabeledEdit *m_sourceEdit;
    LabeledEdit *m_destinationEdit;
    LabeledEdit *m_imageEdit;
    QPushButton *m_createButton;
};

} // namespace qor
