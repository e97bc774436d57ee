#pragma once

#include <QTableView>

namespace qor {

class QueueModel;

// The queue's list. Items are put in another order by dragging them, or from the keyboard:
// Ctrl+Up and Ctrl+Down move the selected item, Delete removes it; Enter opens it.
class QueueView : public QTableView
{
    Q_OBJECT
public:
    QueueView(QueueModel &model, QWidget *parent = nullptr);

    quint64 selectedId() const;
    void selectId(quint64 id);
    // Moves the selected item up (-1) or down (+1), keeping it selected.
    void moveSelected(int by);

signals:
    void removeRequested(quint64 id);
    void openRequested(quint64 id);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QueueModel &m_model;
};

} // namespace qor
