#pragma once

#include "app/pagecontext.h"

#include <QWidget>

class QPushButton;

namespace qor {

class LabeledEdit;
class WatermarkPlacementBox;
class WatermarkPreviewView;
struct WatermarkPlacement;
struct WatermarkRequest;

// "Watermark": a video, where to save it, and the PNG to lay over every frame.
class WatermarkPage : public QWidget
{
    Q_OBJECT
public:
    WatermarkPage(PageContext context, QWidget *pages);

    void createWatermarkedVideo();
    // "Add to queue": the page's fields and placement as one item.
    void addToQueue();
    // "Add files..." or videos dropped on the page: an item each, with the page's image and placement.
    void addFilesToQueue(const QStringList &files);
    // Where the image goes, for this page's job and the join's watermark pass.
    WatermarkPlacement placement() const;
    // "Reset all settings" puts the placement back.
    void resetOptions();

private:
    WatermarkRequest request() const;
    void openSource();
    void sourceChosen();
    void chooseDestination();

    PageContext m_context;
    LabeledEdit *m_sourceEdit;
    LabeledEdit *m_destinationEdit;
    LabeledEdit *m_imageEdit;
    QPushButton *m_createButton;
    WatermarkPlacementBox *m_placementBox;
    WatermarkPreviewView *m_preview;
};

} // namespace qor
