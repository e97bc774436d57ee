/*
 * Shows a ConsoleScreen as read-only text and turns key presses into bytes for the tool. show()
 * adds the finished lines and rewrites the unfinished one at the end of the document, while
 * keyPressEvent() emits what was typed without putting it in the text.
 */
#include "tools/consoleview.h"

#include "tools/consolescreen.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>

namespace qor {

ConsoleView::ConsoleView(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("consoleView"));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // One block more than the scroll-back, for the unfinished line.
    setMaximumBlockCount(ConsoleScrollBackLines + 1);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0xd8, 0xd8, 0xd8));
    setPalette(colours);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void ConsoleView::show(ConsoleScreen &screen)
{
    if (!screen.hasChanges())
        return;
    const QStringList lines = screen.takeNewLines();
    QString text = lines.join(QLatin1Char('\n'));
    // Gives the current line its own block: lines "a" and "b" with current "c" make "a\nb\nc".
    if (!lines.isEmpty())
        text += QLatin1Char('\n');
    text += screen.currentLine();

    QScrollBar *bar = verticalScrollBar();
    // Read before the insertion changes the maximum, so a view scrolled up is not pulled down.
    const bool following = bar->value() == bar->maximum();
    // The last block is the line still being written: replace it.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    screen.markShown();
    if (following)
        bar->setValue(bar->maximum());
}

void ConsoleView::keyPressEvent(QKeyEvent *event)
{
    QByteArray bytes;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        bytes = "\n";
        break;
    case Qt::Key_Backspace:
        bytes = "\b";
        break;
    default:
        // Ctrl+C carries a control character, which is not printable, so it reaches the base class
        // and copies.
        if (!event->text().isEmpty() && event->text().at(0).isPrint())
            bytes = event->text().toUtf8();
        break;
    }
    if (bytes.isEmpty()) {
        QPlainTextEdit::keyPressEvent(event); // scrolling, selecting, copying
        return;
    }
    emit keyTyped(bytes);
}

} // namespace qor
