#pragma once

#include "app/pagecontext.h"

#include <QWidget>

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
    // "Reset all settings" clears the watermark box.
    void resetOptions();

private:
    void addVideos();

    PageContext m_context;
    JoinVideoList *m_videoList;
    QCheckBox *m_watermarkBox;
    QCheckBox *m_losslessBox;
    LabeledEdit *m_imageEdit;
    QLabel *m_listProblem;
};

} // namespace qor
