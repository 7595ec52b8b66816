#include "ui/screenparts.h"

#include "ui/artwork.h"
#include "ui/gradientwidget.h"

#include <QGridLayout>
#include <QLabel>

namespace ScreenParts {

QWidget *centredPanel(QWidget *window, QSize panelSize)
{
    auto *background = new GradientWidget(QColor(0x4682b4), Qt::white, window);
    background->setObjectName(QStringLiteral("background"));
    auto *outer = new QGridLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);

    auto *centre = new QGridLayout(background);
    auto *panel = new QWidget(background);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setFixedSize(panelSize);
    centre->addWidget(panel, 0, 0, Qt::AlignCenter);
    return panel;
}

QWidget *whiteBox(const QString &name, const QRect &geometry, QWidget *parent)
{
    auto *box = new GradientWidget(Qt::white, Qt::white, parent);
    box->setObjectName(name);
    box->setBorder(QColor(0xb0c4de));
    box->setGeometry(geometry);
    return box;
}

QLabel *picture(const QString &name, const QPixmap &pixmap, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(pixmap);
    label->setGeometry(geometry);
    return label;
}

void header(QWidget *panel, const QString &subject)
{
    whiteBox(QStringLiteral("shpTop"), {4, 4, 986, 96}, panel);
    picture(QStringLiteral("icoIcona"), Artwork::pixmap(QStringLiteral(":/icons/velmira.svg"), QSize(56, 60)),
            {24, 22, 56, 60}, panel);
    picture(QStringLiteral("icoTitolo01"), Artwork::title(QSize(330, 64)), {84, 20, 330, 64}, panel);
    picture(QStringLiteral("imgSottotitolo"), Artwork::strip(QSize(520, 30), subject, QColor(0x1f4e79)),
            {420, 37, 520, 30}, panel);
}

QLabel *hiddenLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

} // namespace ScreenParts
