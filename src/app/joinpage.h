#pragma once

#include "app/pagecontext.h"

#include "core/join/joinjob.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;

namespace qor {

class JoinVideoList;
class LabeledEdit;

// "Join videos": the list of videos, joined in order into one, optionally watermarked after.
class JoinPage : public QWidget
{
    Q_OBJECT
public:
    JoinPage(PageContext context, QWidget *pages);

    void joinVideos();
    // "Add to queue": the join as one item, its destination chosen as for the join itself.
    void addToQueue();
    // "Reset all settings" clears the watermark box.
    void resetOptions();

private:
    void addVideos();
    // The join the page would start, once the save dialog has named its destination.
    std::optional<JoinRequest> chosenJoin();

    PageContext m_context;
    JoinVideoList *m_videoList;
    QCheckBox *m_watermarkBox;
    QCheckBox *m_losslessBox;
    LabeledEdit *m_imageEdit;
    QLabel *m_listProblem;
};

} // namespace qor
