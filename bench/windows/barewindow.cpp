// The least a Qt Widgets program does: one empty window. bench/windows/startup.sh compares the
// program's start-up under Wine with this one's, built with the same Qt.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
