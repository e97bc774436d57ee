#pragma once

#include <QListWidget>

class QMenu;

namespace qor {

// The list of videos to join: files dropped on it are appended in the order dropped, its
// items can be dragged into another order, and the selected ones removed with Delete or
// the "Remove" item of its own menu.
class JoinVideoList : public QListWidget
{
    Q_OBJECT
public:
    explicit JoinVideoList(QWidget *parent = nullptr);

    QStringList paths() const;
    void removeSelected();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool isFileDrop(const QDropEvent *event) const;

    QMenu *m_menu;
    QAction *m_remove;
};

} // namespace qor
