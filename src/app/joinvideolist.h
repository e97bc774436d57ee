#pragma once

#include <QListWidget>

class QMenu;

namespace qor {

// The list of videos to join: files dropped on it are appended in the order dropped, its
// items can be dragged into another order or moved with Ctrl+Up and Ctrl+Down, and the
// selected ones removed with Delete; its own menu (the Menu key) has the same three.
class JoinVideoList : public QListWidget
{
    Q_OBJECT
public:
    explicit JoinVideoList(QWidget *parent = nullptr);

    QStringList paths() const;
    void removeSelected();
    // Moves the selected videos one place up (-1) or down (+1), together.
    void moveSelected(int by);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool isFileDrop(const QDropEvent *event) const;

    QMenu *m_menu;
    QAction *m_moveUp;
    QAction *m_moveDown;
    QAction *m_remove;
};

} // namespace qor
