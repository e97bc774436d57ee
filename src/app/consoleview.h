#pragma once

#include <QPlainTextEdit>

namespace qor {

class ConsoleScreen;

// A black terminal-like view: it only shows what a tool printed and reports the keys
// typed into it; what happens to them is the console window's business.
class ConsoleView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit ConsoleView(QWidget *parent = nullptr);

    // Brings the view up to date with the screen: new lines, then the line being written.
    void show(ConsoleScreen &screen);

signals:
    void keyTyped(const QByteArray &bytes);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace qor
