#include "qtforms/widgets.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace qtforms {

QColor toQColor(forms::Color c)
{
    return QColor(c.r, c.g, c.b);
}

void installFontSubstitutions()
{
    const QStringList candidates = {"IPAGothic",    "IPAexGothic", "Noto Sans CJK JP",
                                    "Noto Sans JP", "VL Gothic",   "Takao Gothic"};
    QStringList installed;
    const QStringList families = QFontDatabase::families();
    for (const QString &candidate : candidates) {
        if (families.contains(candidate)) {
            installed << candidate;
        }
    }
    if (installed.isEmpty()) {
        installed = candidates;
    }
    QFont::insertSubstitutions(QString::fromUtf8(forms::defaultFontName), installed);
}

QFont toQFont(const forms::Font &font)
{
    QFont f(QString::fromStdString(font.name));
    // Points of the design at 96 dpi: 4/3 pixels each.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 4.0 / 3.0))));
    f.setBold(font.bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QPixmap loadPicture(const std::string &path, qreal devicePixelRatio)
{
    const QString file = QString::fromStdString(path);
    const bool large = devicePixelRatio > 1.0;
    const QString key = file + (large ? "@2x" : "");
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    if (large) {
        QFileInfo info(file);
        const QString twice = info.path() + "/" + info.completeBaseName() + "@2x." + info.suffix();
        if (QFileInfo::exists(twice) && pixmap.load(twice)) {
            pixmap.setDevicePixelRatio(2.0);
        }
    }
    if (pixmap.isNull()) {
        pixmap.load(file);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void bringToFront(QWidget *window)
{
    static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen")
        && QGuiApplication::platformName() != QLatin1String("minimal");
    if (canRaise) {
        window->raise();
        window->activateWindow();
    }
}

OptionWidget::OptionWidget(QWidget *parent)
    : QRadioButton(parent)
{
    // The runtime decides which option of a group is selected.
    setAutoExclusive(false);
}

LineWidget::LineWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LineWidget::setLine(QPoint from, QPoint to, int width, QColor color)
{
    const int pad = width / 2 + 1;
    QRect box = QRect(from, to).normalized().adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
    m_from = from - box.topLeft();
    m_to = to - box.topLeft();
    m_width = width;
    m_color = color;
    update();
}

void LineWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_color, std::max(1, m_width), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(m_from, m_to);
}

ShapeWidget::ShapeWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setShape(forms::ShapeType type, bool filled, QColor fill, int borderWidth,
                           QColor border, bool opaqueBack, QColor back)
{
    m_type = type;
    m_filled = filled;
    m_fill = fill;
    m_borderWidth = borderWidth;
    m_border = border;
    m_opaqueBack = opaqueBack;
    m_back = back;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = m_borderWidth > 0 ? m_borderWidth / 2.0 : 0.0;
    QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_type == forms::ShapeType::Square || m_type == forms::ShapeType::Circle) {
        const qreal side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    p.setPen(m_borderWidth > 0 ? QPen(m_border, m_borderWidth) : Qt::NoPen);
    QBrush brush = Qt::NoBrush;
    if (m_filled) {
        brush = m_fill;
    } else if (m_opaqueBack) {
        brush = m_back;
    }
    p.setBrush(brush);
    switch (m_type) {
    case forms::ShapeType::Oval:
    case forms::ShapeType::Circle:
        p.drawEllipse(r);
        break;
    case forms::ShapeType::RoundedRectangle:
        p.drawRoundedRect(r, r.height() / 6, r.height() / 6);
        break;
    default:
        p.drawRect(r);
        break;
    }
}

} // namespace qtforms
