#include "app/banner.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qor {

QColor bannerEdgeColour()
{
    return {0x2f, 0x6f, 0xa8};
}

QImage drawBanner()
{
    // The screen's own format: the pixmap takes it as it is, with no conversion of every pixel.
    QImage image(984, 90, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(0, 0, 984, 90);
    background.setColorAt(0.0, QColor(0x12, 0x2b, 0x4a));
    background.setColorAt(1.0, bannerEdgeColour());
    painter.fillRect(image.rect(), background);

    // A film strip on the left, so the banner says "video" at a glance.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x0b, 0x18, 0x29));
    painter.drawRoundedRect(QRectF(20, 14, 62, 62), 8, 8);
    painter.setBrush(QColor(0xf2, 0xb1, 0x34));
    QPainterPath play;
    play.moveTo(42, 30);
    play.lineTo(66, 45);
    play.lineTo(42, 60);
    play.closeSubpath();
    painter.drawPath(play);

    QFont title(QStringLiteral("Sans"));
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(100, 10, 700, 44), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Qor Video Tools"));

    QFont subtitle(QStringLiteral("Sans"));
    subtitle.setPixelSize(15);
    painter.setFont(subtitle);
    painter.setPen(QColor(0xd6, 0xe6, 0xf5));
    painter.drawText(
        QRect(102, 52, 860, 26), Qt::AlignLeft | Qt::AlignVCenter,
        QCoreApplication::translate("qor::Banner", "Remove noise  \u00b7  Add a watermark  \u00b7  Join videos"));
    return image;
}

QLabel *makeBannerLabel(QWidget *parent, int height)
{
    auto *banner = new QLabel(parent);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setPixmap(QPixmap::fromImage(drawBanner()));
    banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    banner->setAccessibleName(QCoreApplication::translate("qor::MainWindow", "Qor Video Tools banner"));
    banner->setAccessibleDescription(
        QCoreApplication::translate("qor::MainWindow", "The program's name and its three tools"));
    // Wider than the picture, the banner goes on in the colour of its right edge; narrower, it is cut.
    banner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    banner->setFixedHeight(height);
    banner->setAutoFillBackground(true);
    QPalette colours = banner->palette();
    colours.setColor(QPalette::Window, bannerEdgeColour());
    banner->setPalette(colours);
    return banner;
}

} // namespace qor
