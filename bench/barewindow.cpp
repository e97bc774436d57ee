// The yardstick for the start-up benchmark: a bare Qt Widgets window of the program's opening
// size, built with the same Qt, with one line of text so that its first frame paints something.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A bare window")));
    window.resize(985, 613);
    window.show();
    return app.exec();
}
