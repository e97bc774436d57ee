#include "app/consoleview.h"

#include "core/process/consolescreen.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace qor {

ConsoleView::ConsoleView(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("consoleView"));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setMaximumBlockCount(ConsoleScrollBackLines + 1);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0xd8, 0xd8, 0xd8));
    setPalette(colours);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // The range can still grow after show() has gone to the bottom: the first line wider than
    // the view brings in the horizontal scroll bar, one line high, when it is painted. Stay at
    // the bottom then too, unless the user has scrolled up.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [bar = verticalScrollBar(), lastMaximum = 0](int, int maximum) mutable {
                if (bar->value() >= lastMaximum)
                    bar->setValue(maximum);
                lastMaximum = maximum;
            });
}

void ConsoleView::show(ConsoleScreen &screen)
{
    if (!screen.hasChanges())
        return;
    const QStringList lines = screen.takeNewLines();
    QString text = lines.join(QLatin1Char('\n'));
    if (!lines.isEmpty())
        text += QLatin1Char('\n');
    text += screen.currentLine();

    QScrollBar *bar = verticalScrollBar();
    const bool following = bar->value() == bar->maximum();
    // The last block is the line still being written: replace it. All in one edit block and
    // with setPosition only, so no line is laid out here; the view lays out what it paints.
    // The screen keeps that line to its last ConsoleLineLimit characters, so a tool that never
    // ends its line does not make each refresh cost more than the last.
    QTextDocument *doc = document();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.setPosition(doc->lastBlock().position());
    cursor.setPosition(doc->characterCount() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    // Trim the scroll-back here rather than leave it to maximumBlockCount, which lays out
    // every line it drops (ffmpeg at debug level made that the console's main cost).
    const int excess = doc->blockCount() - maximumBlockCount();
    if (excess > 0) {
        QTextCursor oldest(doc);
        oldest.setPosition(doc->findBlockByNumber(excess).position(), QTextCursor::KeepAnchor);
        oldest.removeSelectedText();
    }
    cursor.endEditBlock();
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
